// Arithmetic expansion chosen by cost: the cost tables, shifts and
// rotates, multiplication by constants, high parts of products, division
// and remainder, store-flag values, word-wise compare-and-jump, and trees
// rebuilt from RTL, and bit-field store and extraction.

#include "expand/expmed.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "expand/stmt.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "tree/real.h"
#include "target-i386/i386.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/tree.h"

// Turns integer shifts, multiplications, divisions, bit-field accesses and comparison flags into
// insn sequences, choosing between candidates by estimated cost. init_arith_costs has to fill the
// cost tables before anything is expanded, because the multiplication plans and the division
// strategies compare against them. expand_divmod picks a mode, packs the operands into a division
// record and passes it to the strategy for the rounding wanted; if that gives up, division insns
// or library calls take over. store_bit_field and extract_bit_field try a plain move, then a
// target pattern, then shift-and-mask forms that split a field crossing units. Results may land
// outside the suggested target, so callers have to use the returned rtx.
int zero_cost;
int add_cost;
int negate_cost;
// Indexed by shift count; entry 0 is free because expand_shift emits nothing for it. Entry m of
// shiftadd_cost prices x * 2^m + y in one insn and entry m of shiftsub_cost x * 2^m - y. A form
// the target does not recognise costs unavailable_cost.
int shift_cost[32];
int shiftadd_cost[32];
int shiftsub_cost[32];
// True when dividing by 32, the sample power of two, costs no more than two additions.
// truncating_by_constant then leaves signed power-of-two divisors to the division insn if the mode
// has one; mod_pow2_cheap is the same test for remainders.
int div_pow2_cheap;
int mod_pow2_cheap;
int div_cost[59];
int mul_cost[59];
// Indexed by the mode of the double-width product, whereas mul_highpart_cost is indexed by the
// mode of the operands.
int mul_widen_cost[59];
int mul_highpart_cost[59];
// The constant divisor of the last expand_divmod call that got past the shortcuts for 1 and -1, if
// it wanted a quotient, otherwise 0. A remainder by the same constant straight afterwards gets a
// larger cost budget.
int32_t last_div_constant;

// The cost of an insn that the target does not have.
constexpr int unavailable_cost = 32000;

static tree count_tree(int32_t n) { return size_constant_of_kind(n, SIZETYPE); }

static int floor_log2_of(uint32_t x) { return x ? 31 - __builtin_clz(x) : -1; }

// Gives -1 for zero and for values with more than one bit set; search_plan relies on the -1 for
// zero when t + 1 wraps around.
static int exact_log2_of(uint32_t x) { return x && !(x & (x - 1)) ? floor_log2_of(x) : -1; }
// Zero passes as well, so a caller that wants a shift count from the value has to rule zero out
// first. expand_divmod does so by comparing op1 with const_int_0 before any strategy runs.
static bool power_of_two_or_zero(uint32_t x) { return (x & (x - 1)) == 0; }

// The factors 2^m + 1 and 2^m - 1 of the multiplication plans, for m below
// 32, with their inverses modulo 2^32 (all are odd from m = 1): t is a
// multiple of an odd d exactly when t times the inverse, modulo 2^32, is
// at most (2^32 - 1) / d.  The plans' search tests every factor below t at
// each step, and a product costs far less than a remainder.
namespace {

struct odd_factor {
  uint32_t inverse;
  uint32_t most;  // the largest quotient that fits 32 bits
};

// Newton's iteration for an odd d, which is its own inverse modulo 8. Four rounds take the 3
// correct bits to 48, so 32 bits are covered and the fifth round changes nothing. An even d has no
// inverse.
constexpr uint32_t inverse_mod_2_32(uint32_t d) {
  uint32_t x = d;  // right in the low 3 bits; each step doubles them
  for (int i = 0; i < 5; i++) x *= 2 - d * x;
  return x;
}

struct odd_factor_table {
  odd_factor plus[32], minus[32];
  constexpr odd_factor_table() : plus(), minus() {
    // Starts at 1 because 2^0 + 1 is even and 2^0 - 1 is zero, and neither has an inverse. Entry 0
    // stays all zero, with which the test in multiple_of_step_factor would succeed for every t, so
    // m has to be from 1 to 31.
    for (int m = 1; m < 32; m++) {
      uint32_t p = (uint32_t(1) << m) + 1, q = (uint32_t(1) << m) - 1;
      plus[m] = {inverse_mod_2_32(p), ~uint32_t(0) / p};
      minus[m] = {inverse_mod_2_32(q), ~uint32_t(0) / q};
    }
  }
};
constexpr odd_factor_table odd_factors;

}  // namespace

bool multiple_of_step_factor(uint32_t t, int m, bool plus) {
  const odd_factor &f = plus ? odd_factors.plus[m] : odd_factors.minus[m];
  // For t = 45 and the factor 5 (m = 2, plus) the inverse is 0xCCCCCCCD and the product wraps to
  // 9, below the limit 858993459, so 5 divides 45. For t = 46 the product is 0xCCCCCCD6, above the
  // limit.
  return t * f.inverse <= f.most;
}

// =====================================================================
// Costs.

void init_arith_costs() {
  // The sample insns go into a sequence of their own, which is popped at the end without being
  // emitted anywhere, so none of them reaches the insn chain of a function.
  push_insn_sequence();
  rtx reg = gen_raw_REG(SI, 10000);
  zero_cost = rtx_cost_estimate(const_int_0, 0);
  add_cost = rtx_cost_estimate(gen_rtx_fmt_ee(PLUS, SI, reg, reg), SET);
  // The three samples are built once and then edited in place: each round of the loop below
  // overwrites the count or the power of two inside them and has them recognised again.
  rtx shift = emit_insn(gen_rtx_fmt_ee(SET, VOID, reg, gen_rtx_fmt_ee(ASHIFT, SI, reg, const_int_0)));
  rtx shiftadd = emit_insn(
      gen_rtx_fmt_ee(SET, VOID, reg, gen_rtx_fmt_ee(PLUS, SI, gen_rtx_fmt_ee(MULT, SI, reg, const_int_0), reg)));
  rtx shiftsub = emit_insn(
      gen_rtx_fmt_ee(SET, VOID, reg, gen_rtx_fmt_ee(MINUS, SI, gen_rtx_fmt_ee(MULT, SI, reg, const_int_0), reg)));
  allow_volatile_operands();
  shift_cost[0] = 0;
  shiftadd_cost[0] = shiftsub_cost[0] = add_cost;
  // The cost of a sample's source when the target recognises the sample.
  auto measure = [](rtx insn) {
    int clobbers = 0;
    rtx pattern = insn_pattern(insn);
    return recognize_insn_pattern(pattern, insn, &clobbers) >= 0 ? rtx_cost_estimate(set_src(pattern), SET)
                                                                  : unavailable_cost;
  };
  for (int m = 1; m < 32; m++) {
    rtx_op(set_src(insn_pattern(shift)), 1) = int_rtx(m);
    shift_cost[m] = measure(shift);
    rtx power = int_rtx(int32_t(uint32_t(1) << m));
    rtx_op(rtx_op(set_src(insn_pattern(shiftadd)), 0), 1) = power;
    shiftadd_cost[m] = measure(shiftadd);
    rtx_op(rtx_op(set_src(insn_pattern(shiftsub)), 0), 1) = power;
    shiftsub_cost[m] = measure(shiftsub);
  }
  negate_cost = rtx_cost_estimate(gen_rtx_fmt_e(NEG, SI, reg), SET);
  div_pow2_cheap = rtx_cost_estimate(gen_rtx_fmt_ee(DIV, SI, reg, int_rtx(32)), SET) <= 2 * add_cost;
  mod_pow2_cheap = rtx_cost_estimate(gen_rtx_fmt_ee(MOD, SI, reg, int_rtx(32)), SET) <= 2 * add_cost;
  // Walks from QI upwards until mode_wider gives VOID. Widening and high-part costs need a wider
  // mode, so the last mode gets a division and a multiplication cost and nothing more.
  for (machine_mode mode = QI; mode != VOID; mode = mode_wider(mode)) {
    rtx r = gen_raw_REG(mode, 10000);
    div_cost[mode] = rtx_cost_estimate(gen_rtx_fmt_ee(UDIV, mode, r, r), SET);
    mul_cost[mode] = rtx_cost_estimate(gen_rtx_fmt_ee(MULT, mode, r, r), SET);
    machine_mode wider = mode_wider(mode);
    if (wider == VOID) continue;
    rtx extended = gen_rtx_fmt_e(ZERO_EXTEND, wider, r);
    rtx product = gen_rtx_fmt_ee(MULT, wider, extended, extended);
    mul_widen_cost[wider] = rtx_cost_estimate(product, SET);
    mul_highpart_cost[mode] = rtx_cost_estimate(
        gen_rtx_fmt_e(TRUNCATE, mode, gen_rtx_fmt_ee(LSHIFTRT, wider, product, int_rtx(int32_t(mode_bitsize(mode))))),
        SET);
  }
  forbid_volatile_operands();
  pop_insn_sequence();
}

// =====================================================================
// Shifts.

rtx expand_shift(tree_code code, machine_mode mode, rtx shifted, tree amount, rtx target, int unsigned_p) {
  bool left = code == LSHIFT_EXPR || code == LROTATE_EXPR;
  bool rotate = code == LROTATE_EXPR || code == RROTATE_EXPR;
  rtx op1 = amount->code == INTEGER_CST ? int_rtx(int32_t(int_cst_low(amount)))
                                         : expand_expr(amount, nullptr, VOID, MODIFIER_NORMAL);
  // Nothing is emitted for a zero count, and shifted itself comes back even when a target was
  // given.
  if (op1 == const_int_0) return shifted;

  static const int methods[] = {METHOD_PATTERN_ONLY, METHOD_NO_LIBCALL, METHOD_ANY};
  rtx temp = nullptr;
  for (int attempt = 0; !temp && attempt < 3; attempt++) {
    int method = methods[attempt];
    if (rotate) {
      if (method == METHOD_NO_LIBCALL) continue;
      // Rotating the 8-bit value 0x96 left by 3 gives 0xB0 from the left shift and 0x04 from the
      // right shift by 8 - 3 = 5, together 0xB4. Both shifts are logical, because copies of the
      // sign bit would corrupt the OR.
      if (method == METHOD_ANY) {
        // The rotate as the IOR of two shifts.
        rtx subtarget = target == shifted ? nullptr : target;
        tree type = amount->type;
        tree new_amount = rtx_to_tree(type, op1);
        tree bits = make_int_cst(mode_bitsize(mode), 0);
        bits->type = type;
        tree other_amount = fold(build(MINUS_EXPR, type, bits, amount));
        // Both shifts read the value, so it goes into a register first. subtarget is null when
        // target is shifted, since the first shift would otherwise overwrite what the second still
        // needs.
        shifted = put_value_in_reg(mode, shifted);
        rtx t1 = expand_shift(left ? LSHIFT_EXPR : RSHIFT_EXPR, mode, shifted, new_amount, subtarget, 1);
        rtx t2 = expand_shift(left ? RSHIFT_EXPR : LSHIFT_EXPR, mode, shifted, other_amount, nullptr, 1);
        return expand_binop(mode, ior_ops, t1, t2, target, unsigned_p, method);
      }
      temp = expand_binop(mode, left ? rotate_ops : rotatert_ops, shifted, op1, target, unsigned_p, method);
      // A rotate by n one way equals a rotate by the width minus n the other way: left by 3 in 8
      // bits is right by 5. The count has to lie strictly between 0 and the width for the
      // converted count to be in range too.
      if (!temp && code_of(op1) == CONST_INT && int_value(op1) > 0 && uint32_t(int_value(op1)) < mode_bitsize(mode))
        temp = expand_binop(mode, left ? rotatert_ops : rotate_ops, shifted,
                            int_rtx(int32_t(mode_bitsize(mode)) - int_value(op1)), target, unsigned_p, method);
    } else if (unsigned_p) {
      temp = expand_binop(mode, left ? ashl_ops : lshr_ops, shifted, op1, target, unsigned_p, method);
    }
    // An arithmetic shift, which also serves a logical right shift done
    // in a wider mode.
    if (!temp && !rotate && (!unsigned_p || (!left && method == METHOD_NO_LIBCALL))) {
      // For a logical right shift the arithmetic insn gives the right bits only in a wider mode,
      // where zeros stand above the operand; in the same mode it would shift in copies of the sign
      // bit.
      int arithmetic_method = unsigned_p ? METHOD_WIDER_ONLY : method;
      temp = expand_binop(mode, left ? ashl_ops : ashr_ops, shifted, op1, target, unsigned_p, arithmetic_method);
    }
  }
  if (!temp) report_internal_abort("expmed.c", 2057, "expand_shift");
  return temp;
}

// =====================================================================
// Multiplication by constants.

namespace {

void search_plan(multiply_plan *out, uint32_t t, int limit);

// The costs a plan's search reads.
struct plan_costs {
  int zero, add, negate;
  int shift[32], shiftadd[32], shiftsub[32];
};

static plan_costs current_plan_costs() {
  plan_costs c;
  // Cleared before filling, because snapshots are compared with memcmp and must not differ in
  // bytes that no member covers.
  std::memset(&c, 0, sizeof c);
  c.zero = zero_cost;
  c.add = add_cost;
  c.negate = negate_cost;
  std::memcpy(c.shift, shift_cost, sizeof c.shift);
  std::memcpy(c.shiftadd, shiftadd_cost, sizeof c.shiftadd);
  std::memcpy(c.shiftsub, shiftsub_cost, sizeof c.shiftsub);
  return c;
}

// The plans searched for, by multiplier and cost bound, while the costs
// are those they were searched under.  The search is a function of the
// two and of the costs alone, and its sub-searches reach the same small
// multipliers under the same bounds again and again, within one search
// and across the multipliers of a unit.  The table is emptied when it
// grows large, so that it never holds much.
std::unordered_map<uint64_t, multiply_plan> searched_plans;
// The costs under which searched_plans was filled. synth_mult_plan compares them with the current
// tables and empties the map on a difference; a call that entered through remembered_plan directly
// would skip that check.
plan_costs searched_plans_costs;
constexpr size_t most_searched_plans = 16384;

// The search for t under the bound, remembered.  Only the fields a plan
// defines are kept: the cost, and without a plan cheaper than the bound
// nothing else.
void remembered_plan(multiply_plan *out, uint32_t t, int limit) {
  if (limit <= 0 || t <= 1) {
    search_plan(out, t, limit);
    return;
  }
  uint64_t key = uint64_t(t) | uint64_t(uint32_t(limit)) << 32;
  auto found = searched_plans.find(key);
  if (found != searched_plans.end()) {
    const multiply_plan &p = found->second;
    out->cost = p.cost;
    // No plan below the bound is known: the stored cost is the bound itself, and the steps in out
    // stay unset. Callers have to compare the cost with their bound before they read ops, op or
    // log.
    if (p.cost >= limit) return;
    out->ops = p.ops;
    std::memcpy(out->op, p.op, size_t(p.ops));
    std::memcpy(out->log, p.log, size_t(p.ops));
    return;
  }
  search_plan(out, t, limit);
  // The size is tested after the search, whose recursive calls have added entries of their own.
  // The iterator from the lookup is not used again and results are copied out, so clearing
  // invalidates nothing that this call or an outer one still reads.
  if (searched_plans.size() >= most_searched_plans) searched_plans.clear();
  multiply_plan kept;
  std::memset(&kept, 0, sizeof kept);
  kept.cost = out->cost;
  if (out->cost < limit) {
    kept.ops = out->ops;
    std::memcpy(kept.op, out->op, size_t(out->ops));
    std::memcpy(kept.log, out->log, size_t(out->ops));
  }
  searched_plans.emplace(key, kept);
}

// The search itself: the cheapest plan for t below the limit, the first
// found among those of equal cost.
void search_plan(multiply_plan *out, uint32_t t, int limit) {
  // Starting at the bound is how failure is reported: the cost stays equal to limit unless a
  // cheaper plan turns up. In the calling search, step cost plus this value then equals its own
  // bound, and the strict comparison there rejects it.
  out->cost = int16_t(limit);
  if (limit <= 0) return;
  if (t == 1) {
    out->ops = 1;
    out->cost = 0;
    out->op[0] = PLAN_M;
    return;
  }
  // Besides a real multiplication by zero, this is reached from t = 2^32 - 1, whose t + 1 wraps to
  // 0: zero minus op0 is then the product.
  if (t == 0) {
    if (zero_cost >= limit) return;
    out->ops = 1;
    out->cost = int16_t(zero_cost);
    out->op[0] = PLAN_ZERO;
    return;
  }

  multiply_plan trial, best;
  best.ops = 0;
  int best_step = -1, best_log = 0;
  // Tries the sub-plan for t2 after a step of the given cost.
  auto consider = [&](uint32_t t2, int step_cost, multiply_step step, int log) {
    // The step's cost comes off the bound, so the recursion gives up once the whole plan cannot
    // beat the best one so far. Each improvement lowers limit for the candidates that follow.
    remembered_plan(&trial, t2, limit - step_cost);
    int cost = step_cost + trial.cost;
    if (cost < limit) {
      best = trial;
      best_step = step;
      best_log = log;
      limit = cost;
    }
  };

  if ((t & 1) == 0) {
    // t & -t isolates the lowest set bit, so m is the number of trailing zeros: 40 gives m = 3 and
    // leaves 5.
    int m = floor_log2_of(t & (0u - t));
    if (m < 32) consider(t >> m, shift_cost[m], PLAN_SHIFT, m);
  }
  if ((t & 1) != 0) {
    // w stops at the lowest zero bit of t, so w > 2 means at least two trailing ones. Going
    // through t + 1 then removes the whole run: 7 becomes 8 - 1. With a single trailing one t - 1
    // is tried, 5 becoming 4 + 1, and 3 is sent the same way as 2 + 1. If every bit is set, w
    // shifts out to 0.
    uint32_t w = 1;
    while (w && (w & t)) w <<= 1;
    if (w == 0 || (w > 2 && t != 3))
      consider(t + 1, add_cost, PLAN_SUB_T_M2, 0);
    else
      consider(t - 1, add_cost, PLAN_ADD_T_M2, 0);
  }
  // Splits off a factor 2^m + 1 or 2^m - 1, largest m first, since multiplying by it is one shift
  // and one addition or subtraction: 45 = 5 * 9 can take two such steps. The test t > d keeps the
  // quotient at 2 or more.
  for (int m = floor_log2_of(t - 1); m >= 2; m--) {
    uint32_t d = (uint32_t(1) << m) + 1;
    if (t > d && multiple_of_step_factor(t, m, true))
      consider(t / d, shiftadd_cost[m] < add_cost + shift_cost[m] ? shiftadd_cost[m] : add_cost + shift_cost[m],
               PLAN_ADD_FACTOR, m);
    d = (uint32_t(1) << m) - 1;
    if (t > d && multiple_of_step_factor(t, m, false))
      consider(t / d, shiftsub_cost[m] < add_cost + shift_cost[m] ? shiftsub_cost[m] : add_cost + shift_cost[m],
               PLAN_SUB_FACTOR, m);
  }
  // Writes odd t as 2^m * t2 + 1 or 2^m * t2 - 1, with m the trailing zeros of t - 1 or t + 1: 11
  // = 2 * 5 + 1 and 23 = 8 * 3 - 1. For t = 2^32 - 1 the sum wraps to 0, exact_log2_of gives -1
  // and the second form is skipped.
  if ((t & 1) != 0) {
    uint32_t q = t - 1;
    int m = exact_log2_of(q & (0u - q));
    if (m >= 0 && m < 32) consider((t - 1) >> m, shiftadd_cost[m], PLAN_ADD_T2_M, m);
    q = t + 1;
    m = exact_log2_of(q & (0u - q));
    if (m >= 0 && m < 32) consider((t + 1) >> m, shiftsub_cost[m], PLAN_SUB_T2_M, m);
  }

  // A sub-plan of 32 steps cannot take another one. Returning here leaves out->cost at the bound
  // it was given, which callers read as no plan.
  if (best_step < 0 || best.ops == 32) return;
  std::memcpy(out->op, best.op, size_t(best.ops));
  std::memcpy(out->log, best.log, size_t(best.ops));
  // The outermost step goes last, because expand_mult runs the steps from index 0 upwards,
  // starting from PLAN_M or PLAN_ZERO.
  out->op[best.ops] = uint8_t(best_step);
  out->log[best.ops] = uint8_t(best_log);
  out->ops = int16_t(best.ops + 1);
  out->cost = int16_t(limit);
}

}  // namespace

void synth_mult_plan(multiply_plan *out, uint32_t t, int limit) {
  plan_costs costs = current_plan_costs();
  if (std::memcmp(&costs, &searched_plans_costs, sizeof costs) != 0) {
    searched_plans.clear();
    searched_plans_costs = costs;
  }
  remembered_plan(out, t, limit);
}

// The constant of a multiplication that the plans can use, or null.
static rtx plan_constant(machine_mode mode, rtx op1) {
  if (code_of(op1) == CONST_DOUBLE && mode_of(op1) == VOID && const_double_high(op1) == 0)
    return int_rtx(const_double_low(op1));
  if (code_of(op1) != CONST_INT) return nullptr;
  // In a mode wider than 32 bits a negative constant has its upper bits set, which the 32-bit
  // arithmetic of the plans cannot represent.
  if (mode_bitsize(mode) > 32 && int_value(op1) < 0) return nullptr;
  return op1;
}

// The multiplier of a note: a value above 2^31 in a mode wider than a
// word is a double-word constant.
static rtx multiplier_rtx(uint32_t value, machine_mode mode) {
  if (mode_bitsize(mode) > 32) return immed_double_const(value, 0, mode);
  return int_rtx(int32_t(value));
}

// How the chosen plan relates to the multiplier: it computes val itself, or -val with a negation
// to follow, or val - 1 with op0 to be added once more.
enum multiply_variant { basic, negated, plus_one };

// The plans expand_mult chose, by multiplier, cost bound and whether the
// mode is at most a word.  The search is a function of these and of the
// cost tables, so the table holds only while the costs are those it was
// filled under: most multipliers of a unit (element sizes) come back
// many times, and each search tries several plans for each.
struct chosen_plan {
  multiply_plan plan;
  multiply_variant variant;
};
static std::unordered_map<uint64_t, chosen_plan> chosen_plans;
static plan_costs chosen_plans_costs;

static chosen_plan choose_plan(uint32_t val, int mult_cost, bool narrow) {
  plan_costs costs = current_plan_costs();
  if (std::memcmp(&costs, &chosen_plans_costs, sizeof costs) != 0) {
    chosen_plans.clear();
    chosen_plans_costs = costs;
  }
  uint64_t key = uint64_t(val) | uint64_t(narrow) << 32 | uint64_t(uint32_t(mult_cost)) << 33;
  auto found = chosen_plans.find(key);
  if (found != chosen_plans.end()) return found->second;
  multiply_variant variant = basic;
  multiply_plan plan, other;
  synth_mult_plan(&plan, val, mult_cost);
  // Later variants have to beat the best result so far, so the bound is the smaller of the plan's
  // cost and mult_cost, less the extra negation or addition the variant needs.
  auto bound = [&]() { return plan.cost < mult_cost ? plan.cost : mult_cost; };
  // -val is taken modulo 2^32, which gives the right product in modes of up to 32 bits; in a wider
  // mode the upper half would be wrong.
  if (narrow) {
    synth_mult_plan(&other, 0u - val, bound() - negate_cost);
    if (other.cost + negate_cost < plan.cost) {
      plan = other;
      variant = negated;
    }
  }
  synth_mult_plan(&other, val - 1, bound() - add_cost);
  if (other.cost + add_cost < plan.cost) {
    plan = other;
    variant = plus_one;
  }
  chosen_plan chosen;
  std::memcpy(&chosen.plan, &plan, sizeof plan);
  chosen.variant = variant;
  chosen_plans.emplace(key, chosen);
  return chosen;
}

rtx expand_mult(machine_mode mode, rtx op0, rtx op1, rtx target, int unsigned_p) {
  rtx constant = plan_constant(mode, op1);
  // Signed multiplication under flag_trapv has to keep its overflow trap, which shifts and
  // additions would lose, so it goes straight to the operation table at the end.
  if (constant && (unsigned_p || !flag_trapv)) {
    uint32_t val = uint32_t(int_value(constant));
    op0 = put_value_in_reg(mode, op0);
    int mult_cost = rtx_cost_estimate(gen_rtx_fmt_ee(MULT, mode, op0, op1), SET);
    // A plan has to be cheaper than the multiply insn and also than twelve additions, which limits
    // the inline sequence on targets where multiplication is very slow.
    if (12 * add_cost < mult_cost) mult_cost = 12 * add_cost;
    chosen_plan chosen = choose_plan(val, mult_cost, mode_bitsize(mode) <= 32);
    const multiply_plan &plan = chosen.plan;
    multiply_variant variant = chosen.variant;

    if (plan.cost < mult_cost) {
      op0 = queue_protected_rtx(op0, 0);
      if (code_of(op0) == MEM) op0 = put_value_in_reg(mode, op0);
      rtx accum;
      uint32_t so_far;
      if (plan.op[0] == PLAN_ZERO) {
        accum = copy_to_mode_reg(mode, const_int_0);
        so_far = 0;
      } else if (plan.op[0] == PLAN_M) {
        // accum starts as a copy, because several kinds of step add or subtract the unchanged op0
        // again later.
        accum = copy_to_mode_reg(mode, op0);
        so_far = 1;
      } else {
        report_internal_abort("expmed.c", 2446, "expand_mult");
      }
      // so_far follows the multiplier that the emitted insns have reached. For the steps PLAN_M,
      // PLAN_ADD_T2_M with log 2 and PLAN_SHIFT with log 1 it goes 1, then (1 << 2) + 1 = 5, then
      // 10.
      for (int i = 1; i < plan.ops; i++) {
        int log = plan.log[i];
        bool preserve = keep_subexpressions_p();
        // With keep_subexpressions_p the intermediate values are not directed into accum, so that
        // the earlier ones survive.
        rtx shift_subtarget = preserve ? nullptr : accum;
        // target is offered to the last step alone, and not for plus_one: there op0 is still to be
        // added afterwards and would be destroyed if target were the same register.
        rtx add_target = i == plan.ops - 1 && target && variant != plus_one && !preserve ? target : nullptr;
        rtx accum_target = preserve ? nullptr : accum;
        rtx sum_target = add_target ? add_target : accum_target;
        rtx tem;
        switch (plan.op[i]) {
          case PLAN_SHIFT:
            accum = expand_shift(LSHIFT_EXPR, mode, accum, count_tree(log), nullptr, 0);
            so_far <<= log;
            break;
          case PLAN_ADD_T_M2:
            tem = expand_shift(LSHIFT_EXPR, mode, op0, count_tree(log), nullptr, 0);
            accum = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, mode, accum, tem), sum_target);
            so_far += uint32_t(1) << log;
            break;
          case PLAN_SUB_T_M2:
            tem = expand_shift(LSHIFT_EXPR, mode, op0, count_tree(log), nullptr, 0);
            accum = reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, mode, accum, tem), sum_target);
            so_far -= uint32_t(1) << log;
            break;
          case PLAN_ADD_T2_M:
            accum = expand_shift(LSHIFT_EXPR, mode, accum, count_tree(log), shift_subtarget, 0);
            accum = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, mode, accum, op0), sum_target);
            so_far = (so_far << log) + 1;
            break;
          case PLAN_SUB_T2_M:
            accum = expand_shift(LSHIFT_EXPR, mode, accum, count_tree(log), shift_subtarget, 0);
            accum = reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, mode, accum, op0), sum_target);
            so_far = (so_far << log) - 1;
            break;
          case PLAN_ADD_FACTOR:
            tem = expand_shift(LSHIFT_EXPR, mode, accum, count_tree(log), nullptr, 0);
            accum = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, mode, accum, tem), sum_target);
            so_far += so_far << log;
            break;
          case PLAN_SUB_FACTOR:
            tem = expand_shift(LSHIFT_EXPR, mode, accum, count_tree(log), nullptr, 0);
            // The shifted value is the minuend here, so tem rather than accum is offered as the
            // place for the result.
            accum = reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, mode, tem, accum),
                                             add_target ? add_target : preserve ? nullptr : tem);
            so_far = (so_far << log) - so_far;
            break;
          default:
            report_internal_abort("expmed.c", 2510, "expand_mult");
        }
        // The value so far, on the inner register when accum is a SUBREG.
        rtx base = op0;
        machine_mode note_mode = mode;
        if (code_of(accum) == SUBREG) {
          note_mode = mode_of(subreg_inner(accum));
          base = gen_lowpart(note_mode, op0);
        }
        set_unique_reg_note(chain_last_insn(), REG_EQUAL,
                            gen_rtx_fmt_ee(MULT, note_mode, base, multiplier_rtx(so_far, note_mode)));
      }
      if (variant == negated) {
        so_far = 0u - so_far;
        accum = expand_unop(mode, neg_ops, accum, target, 0);
      } else if (variant == plus_one) {
        so_far += 1;
        accum = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, mode, accum, op0), target);
      }
      // The steps were replayed in so_far modulo 2^32. A difference from the requested multiplier
      // means that the plan and the emitted insns compute another product, so expansion stops.
      if (so_far != val) report_internal_abort("expmed.c", 2549, "expand_mult");
      return accum;
    }
  }
  operation_table *table = !unsigned_p && flag_trapv && mode_class_of(mode) == MODE_INT ? mulv_ops : mul_ops;
  op0 = expand_binop(mode, table, op0, op1, target, unsigned_p, METHOD_ANY);
  if (!op0) report_internal_abort("expmed.c", 2561, "expand_mult");
  return op0;
}

// Converts the high half of a product between its signed and unsigned reading. The unsigned half
// is the signed one plus op1 if op0 is negative, plus op0 if op1 is negative; the other direction
// subtracts. In 8 bits, 200 * 3 read as -56 * 3 = -168 has the high half -1, and -1 + 3 = 2 is the
// high byte of 600.
rtx adjust_highpart_signedness(machine_mode mode, rtx value, rtx op0, rtx op1, rtx target, int unsigned_p) {
  rtx_code code = unsigned_p ? PLUS : MINUS;
  tree sign_count = count_tree(int32_t(mode_bitsize(mode)) - 1);
  // The arithmetic shift gives all ones for a negative operand and zero otherwise, so the AND
  // selects the other operand or nothing without a branch.
  rtx tem = expand_shift(RSHIFT_EXPR, mode, op0, sign_count, nullptr, 0);
  tem = expand_bitwise_and(mode, tem, op1, nullptr);
  value = reduce_to_simple_operand(gen_rtx_fmt_ee(code, mode, value, tem), value);
  tem = expand_shift(RSHIFT_EXPR, mode, op1, sign_count, nullptr, 0);
  tem = expand_bitwise_and(mode, tem, op0, nullptr);
  return reduce_to_simple_operand(gen_rtx_fmt_ee(code, mode, value, tem), target);
}

// The high half of a product computed in the wider mode by the table.
static rtx wide_product_high_part(machine_mode mode, machine_mode wider, operation_table *table, rtx op0, rtx op1,
                                  int unsigned_p) {
  rtx tem = expand_binop(wider, table, op0, op1, nullptr, unsigned_p, METHOD_NO_LIBCALL);
  if (!tem) return nullptr;
  // A word-mode result is simply the upper word of the double-word product; in narrower modes the
  // halves share one register and a shift is needed.
  if (mode == word_mode) return gen_highpart(mode, tem);
  tem = expand_shift(RSHIFT_EXPR, wider, tem, count_tree(int32_t(mode_bitsize(mode))), nullptr, 1);
  return convert_rtx_between_modes(mode, wider, tem, unsigned_p);
}

// Tries the ways to get the upper half of op0 * constant in turn: a full product in a wider mode
// for modes below a word, a high-part insn of the right sign, one of the wrong sign with a
// correction, then widening products. Each has to cost less than max_cost, the budget its caller
// has left. Null means that none worked and the caller has to divide another way.
rtx expand_mult_highpart(machine_mode mode, rtx op0, uint32_t constant, rtx target, int unsigned_p, int max_cost) {
  machine_mode wider = mode_wider(mode);
  int size = int(mode_bitsize(mode));
  if (size > 32) report_internal_abort("expmed.c", 2877, "expand_mult_highpart");
  rtx op1 = int_rtx(truncate_to_mode_width(int32_t(constant), mode));
  // A negative signed constant has its sign extended into the upper word of wide_op1; for an
  // unsigned one the upper word is zero even with bit 31 set.
  int32_t high = unsigned_p || int32_t(constant) >= 0 ? 0 : -1;
  rtx wide_op1 = immed_double_const(constant, high, wider);

  if (size < 32 && mul_cost[wider] + shift_cost[size - 1] < max_cost) {
    op0 = convert_rtx_to_mode(wider, op0, unsigned_p);
    rtx tem = expand_mult(wider, op0, wide_op1, nullptr, 0);
    tem = expand_shift(RSHIFT_EXPR, wider, tem, count_tree(size), nullptr, 1);
    return convert_rtx_between_modes(mode, wider, tem, unsigned_p);
  }
  if (!target) target = gen_reg_rtx(mode);

  if (mul_highpart_cost[mode] < max_cost) {
    rtx tem = expand_binop(mode, unsigned_p ? umul_high_ops : mul_high_ops, op0, op1, target, unsigned_p,
                           METHOD_PATTERN_ONLY);
    if (tem) return tem;
  }
  // The price of adjust_highpart_signedness: two sign-mask shifts, plus two ANDs and two additions
  // or subtractions, counted as four additions.
  int wrong_sign_extra = 2 * shift_cost[size - 1] + 4 * add_cost;
  if (mul_highpart_cost[mode] + wrong_sign_extra < max_cost) {
    rtx tem = expand_binop(mode, unsigned_p ? mul_high_ops : umul_high_ops, op0, op1, target, unsigned_p,
                           METHOD_PATTERN_ONLY);
    if (tem) return adjust_highpart_signedness(mode, tem, op0, op1, tem, unsigned_p);
  }

  operation_table *widening = unsigned_p ? umul_wide_ops : mul_wide_ops;
  if (has_pattern(widening, wider) && mul_widen_cost[wider] < max_cost)
    return wide_product_high_part(mode, wider, widening, op0, put_value_in_reg(mode, op1), unsigned_p);
  if (has_pattern(mul_ops, wider) && mul_cost[wider] + shift_cost[size - 1] < max_cost)
    return wide_product_high_part(mode, wider, mul_ops, op0, wide_op1, unsigned_p);
  widening = unsigned_p ? mul_wide_ops : umul_wide_ops;
  if (has_pattern(widening, wider) && mul_widen_cost[wider] + wrong_sign_extra < max_cost) {
    rtx tem = expand_binop(wider, widening, op0, int_rtx(int32_t(constant)), nullptr, !unsigned_p, METHOD_NO_LIBCALL);
    if (!tem) return nullptr;
    tem = expand_shift(RSHIFT_EXPR, wider, tem, count_tree(size), nullptr, 1);
    tem = convert_rtx_between_modes(mode, wider, tem, unsigned_p);
    return adjust_highpart_signedness(mode, tem, op0, op1, target, unsigned_p);
  }
  return nullptr;
}

// Computes x * mult + add by way of trees, so that fold can simplify constant parts before
// anything is expanded. An add of VOID mode, such as a CONST_INT, takes the type of the product.
rtx expand_multiply_add(rtx x, rtx target, rtx mult, rtx add, machine_mode mode, int unsigned_p) {
  tree type = c_type_for_mode(mode, unsigned_p);
  tree add_type = mode_of(add) == VOID ? type : c_type_for_mode(mode_of(add), unsigned_p);
  tree result = fold(build(PLUS_EXPR, type, fold(build(MULT_EXPR, type, rtx_to_tree(type, x), rtx_to_tree(type, mult))),
                           rtx_to_tree(add_type, add)));
  return expand_expr(result, target, VOID, MODIFIER_NORMAL);
}

void expand_increment_by(rtx target, rtx amount) {
  // expand_binop may return a register other than target, so the move below is needed for target
  // itself to hold the sum.
  rtx sum = expand_binop(mode_of(target), add_ops, target, amount, target, 0, METHOD_ANY);
  if (sum != target) emit_move_insn(target, sum);
}

void expand_decrement_by(rtx target, rtx amount) {
  rtx difference = expand_binop(mode_of(target), sub_ops, target, amount, target, 0, METHOD_ANY);
  if (difference != target) emit_move_insn(target, difference);
}

// The double word with the low n bits set.
static uint64_t low_bits(int n) { return n >= 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1; }

static rtx double_word_constant(uint64_t value, machine_mode mode) {
  return immed_double_const(uint32_t(value), int32_t(uint32_t(value >> 32)), mode);
}

// For bitpos 4 and bitsize 3 the mask is 0x70, or all bits but those when complement is set. A
// bitpos of 64 or more gives an empty mask, because shifting a 64-bit value that far is undefined.
rtx mask_constant(machine_mode mode, int bitpos, int bitsize, int complement) {
  uint64_t mask = bitpos >= 64 ? 0 : low_bits(bitsize) << bitpos;
  return double_word_constant(complement ? ~mask : mask, mode);
}

// Cuts value to bitsize bits before shifting, so that a negative constant does not spill into
// neighbouring bits: -1 for 3 bits at position 4 gives 0x70.
rtx shifted_constant(machine_mode mode, rtx value, int bitpos, int bitsize) {
  uint64_t v = uint64_t(uint32_t(int_value(value))) & low_bits(bitsize);
  return double_word_constant(bitpos >= 64 ? 0 : v << bitpos, mode);
}

// =====================================================================
// Division and remainder.

int ceil_log2_of(uint32_t x) { return floor_log2_of(x - 1) + 1; }

// x has to be odd. Each round doubles the correct low bits, starting from 3. For x = 3 and n = 8,
// y goes from 3 to 235, which is right modulo 64, and then to 171: 3 * 171 = 513 is 1 modulo 256.
uint32_t inverse_mod_power_of_two(uint32_t x, int n) {
  uint32_t mask = n == 32 ? ~0u : (uint32_t(1) << n) - 1;
  uint32_t y = x;
  for (int correct = 3; correct < n; correct *= 2) y = (y * (2 - x * y)) & mask;
  return y;
}

// Finds m and s with which x / d equals (x * m) >> (n + s) for x below 2^precision. For d = 3 with
// n and precision 32 these are 0xAAAAAAAB and 1. A nonzero return says that m needs one more bit
// than *multiplier holds: d = 7 gives 0x24924925, shift 3 and a return of 1, so the real
// multiplier has 33 bits.
int choose_multiplier(uint32_t d, int n, int precision, uint32_t *multiplier, int *post_shift_out, int *lgup_out) {
  int lgup = ceil_log2_of(d);
  if (lgup > n) report_internal_abort("expmed.c", 2232, "choose_multiplier");
  int pow = n + lgup;
  int pow2 = n + lgup - precision;
  // 2^64 does not fit the two-word numerator. It would come up for n = 32 and a divisor above
  // 2^31; truncating_by_constant settles unsigned divisors with the top bit set by a comparison
  // instead.
  if (pow == 64) report_internal_abort("expmed.c", 2242, "choose_multiplier");

  // The numerators as (low, high) words: 2^pow, then 2^pow + 2^pow2.
  uint32_t n_low = pow >= 32 ? 0 : uint32_t(1) << pow;
  uint32_t n_high = pow >= 32 ? uint32_t(1) << (pow - 32) : 0;
  auto divide = [d](uint32_t low, uint32_t high, uint32_t *q_low, uint32_t *q_high) {
    uint64_t q = ((uint64_t(high) << 32) | low) / d;
    *q_low = uint32_t(q);
    *q_high = uint32_t(q >> 32);
  };
  uint32_t mlow_low, mlow_high, mhigh_low, mhigh_high;
  // The two quotients enclose the usable multipliers: the ones above the lower quotient, up to and
  // including the higher one. For d = 3 in 32 bits they are 0x155555555 and 0x155555556.
  divide(n_low, n_high, &mlow_low, &mlow_high);
  if (pow2 >= 32)
    n_high |= uint32_t(1) << (pow2 - 32);
  else
    n_low |= uint32_t(1) << pow2;
  divide(n_low, n_high, &mhigh_low, &mhigh_high);

  if (mhigh_high && n_high - d >= d) report_internal_abort("expmed.c", 2270, "choose_multiplier");
  if (mhigh_high > 1 || mlow_high > 1) report_internal_abort("expmed.c", 2272, "choose_multiplier");
  if (!(mlow_high < mhigh_high || (mlow_high == mhigh_high && mlow_low < mhigh_low)))
    report_internal_abort("expmed.c", 2275, "choose_multiplier");

  // The lowest terms.
  int post_shift;
  // Halving both ends saves one bit of multiplier and one of shift, as long as the ends stay
  // apart. For d = 3 the first halving gives 0xAAAAAAAA and 0xAAAAAAAB; the second would make both
  // 0x55555555, so the loop stops with shift 1.
  for (post_shift = lgup; post_shift > 0; post_shift--) {
    uint32_t ml = (mlow_high << 31) | (mlow_low >> 1);
    uint32_t mh = (mhigh_high << 31) | (mhigh_low >> 1);
    if (ml >= mh) break;
    mlow_high = mhigh_high = 0;
    mlow_low = ml;
    mhigh_low = mh;
  }
  *post_shift_out = post_shift;
  *lgup_out = lgup;
  if (n < 32) {
    uint32_t mask = (uint32_t(1) << n) - 1;
    *multiplier = mhigh_low & mask;
    return mhigh_low >= mask;
  }
  *multiplier = mhigh_low;
  return int(mhigh_high);
}

namespace {
// The state that the strategies of one division share.
struct division {
  // mode is what the caller asked for, compute_mode the mode the insns work in, possibly wider. A
  // quotient that a strategy returns is in compute_mode and expand_divmod takes its low part; a
  // value handed back through a result pointer is already in mode.
  machine_mode mode, compute_mode;
  int rem_flag, unsigned_p;
  rtx op0, op1, target, tquotient;
  int size, max_cost;
};
}  // namespace

static rtx shift_right(const division &v, rtx x, int count, rtx target, int logical) {
  return expand_shift(RSHIFT_EXPR, v.compute_mode, x, count_tree(count), target, logical);
}

// The note is attached only if an insn was emitted after last and the final insn sets quotient;
// otherwise it would describe some other register.
static void note_quotient(rtx last, rtx quotient, rtx value) {
  rtx insn = chain_last_insn();
  if (insn == last) return;
  rtx set = insn_single_set(insn);
  if (set && set_dest(set) == quotient) set_unique_reg_note(insn, REG_EQUAL, value);
}

// Division by a power of two rounding down (a logical shift for
// unsigned values, an arithmetic one for the floor of signed ones); a
// remainder is the low bits, returned in *remainder_result.
static rtx by_power_of_two(const division &v, uint32_t d, int unsigned_and, rtx *remainder_result) {
  int pre_shift = floor_log2_of(d);
  if (v.rem_flag) {
    // The low bits are the remainder of a floor division for negative dividends too: -7 & 3 is 1,
    // and -7 = -2 * 4 + 1.
    rtx rem = expand_binop(v.compute_mode, and_ops, v.op0, int_rtx(int32_t((uint32_t(1) << pre_shift) - 1)), nullptr,
                           unsigned_and, METHOD_ANY);
    if (rem) {
      *remainder_result = gen_lowpart(v.mode, rem);
      return nullptr;
    }
  }
  return shift_right(v, v.op0, pre_shift, v.tquotient, v.unsigned_p);
}

// Truncating division by a constant; null when no special code applies.
static rtx truncating_by_constant(division &v, rtx last, rtx *remainder_result) {
  machine_mode cm = v.compute_mode;
  int size = v.size;
  rtx quotient = nullptr;
  if (v.unsigned_p) {
    uint32_t d = uint32_t(int_value(v.op1));
    if (power_of_two_or_zero(d)) {
      // A remainder is finished inside by_power_of_two. The null return with *remainder_result set
      // means done, not failed.
      quotient = by_power_of_two(v, d, 1, remainder_result);
      if (*remainder_result) return nullptr;
    } else if (size <= 32) {
      if (d >= uint32_t(1) << (size - 1)) {
        // The top bit of the divisor is set: the quotient is 0 or 1.
        quotient = emit_compare_flag(v.tquotient, GEU, v.op0, v.op1, cm, 1, 1);
        if (!quotient) return nullptr;
      } else {
        uint32_t ml;
        int post_shift, lgup, pre_shift = 0;
        // mh tells whether the multiplier needs a bit more than the mode has. An even divisor
        // avoids that: shifting out its trailing zeros first shortens the dividend, so less
        // precision is enough. For 14 in 32 bits the dividend is shifted by 1, multiplied by
        // 0x92492493 and the high half shifted by 2: 100 gives 50, 28, then 7.
        int mh = choose_multiplier(d, size, size, &ml, &post_shift, &lgup);
        if (mh && (d & 1) == 0) {
          pre_shift = floor_log2_of(d & (0u - d));
          mh = choose_multiplier(d >> pre_shift, size, size - pre_shift, &ml, &post_shift, &lgup);
          if (mh) report_internal_abort("expmed.c", 3049, "expand_divmod");
        }
        if (mh) {
          if (post_shift - 1 >= 32) return nullptr;
          int extra = shift_cost[post_shift - 1] + shift_cost[1] + 2 * add_cost;
          rtx t1 = expand_mult_highpart(cm, v.op0, ml, nullptr, 1, v.max_cost - extra);
          if (!t1) return nullptr;
          // With the 33-bit multiplier the high part is op0 + t1, which could overflow the mode,
          // so half of that sum is formed as t1 + (op0 - t1) / 2 and the final shift is one less.
          // For 100 / 7: t1 = 14, t2 = 86, t3 = 43, t4 = 57, and 57 >> 2 = 14.
          rtx t2 = reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, cm, v.op0, t1), nullptr);
          rtx t3 = shift_right(v, t2, 1, nullptr, 1);
          rtx t4 = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, cm, t1, t3), nullptr);
          quotient = shift_right(v, t4, post_shift - 1, v.tquotient, 1);
        } else {
          if (pre_shift >= 32 || post_shift >= 32) return nullptr;
          rtx t1 = shift_right(v, v.op0, pre_shift, nullptr, 1);
          // The shifts around the high part come off the budget first, so the whole sequence, and
          // not just its multiplication, has to be cheaper than the division.
          int extra = shift_cost[pre_shift] + shift_cost[post_shift];
          rtx t2 = expand_mult_highpart(cm, t1, ml, nullptr, 1, v.max_cost - extra);
          if (!t2) return nullptr;
          quotient = shift_right(v, t2, post_shift, v.tquotient, 1);
        }
      }
    } else {
      return nullptr;
    }
    note_quotient(last, quotient, gen_rtx_fmt_ee(UDIV, cm, v.op0, v.op1));
    return quotient;
  }

  int32_t d = int_value(v.op1);
  uint32_t abs_d = d >= 0 ? uint32_t(d) : 0u - uint32_t(d);
  // n rem d = n rem -d.
  if (v.rem_flag && d < 0) {
    d = int32_t(abs_d);
    // v.op1 changes along with d, so that a remainder computed later from the quotient uses the
    // positive divisor as well.
    v.op1 = int_rtx(truncate_to_mode_width(int32_t(abs_d), cm));
  }
  if (d == 1) {
    quotient = v.op0;
  } else if (d == -1) {
    quotient = expand_unop(cm, neg_ops, v.op0, v.tquotient, 0);
  } else if (size <= 32 && abs_d == uint32_t(1) << (size - 1)) {
    // The divisor has the magnitude 2^(size-1), which no dividend but the most negative value
    // reaches, so the quotient is 1 for that dividend and 0 for the others.
    quotient = emit_compare_flag(v.tquotient, EQ, v.op0, v.op1, cm, 1, 1);
    if (!quotient) return nullptr;
  } else if (power_of_two_or_zero(uint32_t(d)) && (v.rem_flag ? mod_pow2_cheap : div_pow2_cheap) &&
             (has_pattern(v.rem_flag ? mod_ops : div_ops, cm) || has_pattern(divmod_ops, cm))) {
    // The division insn does it cheaply.
    return nullptr;
  } else if (power_of_two_or_zero(abs_d)) {
    int lgup = floor_log2_of(abs_d);
    // A shift rounds down while truncation goes towards zero, so a negative dividend first gets
    // |d| - 1 added: -7 / 4 becomes (-7 + 3) >> 2 = -1. With cheap branches the addition is jumped
    // over for dividends from 0 up; otherwise the addend is computed without a jump.
    if (branch_cost < 1 || (abs_d != 2 && branch_cost < 3)) {
      rtx label = new_code_label();
      rtx t1 = copy_to_mode_reg(cm, v.op0);
      do_cmp_and_jump(t1, const_int_0, GE, cm, label);
      expand_increment_by(t1, int_rtx(truncate_to_mode_width(int32_t(abs_d - 1), cm)));
      emit_label(label);
      quotient = shift_right(v, t1, lgup, v.tquotient, 0);
    } else {
      rtx t1 = shift_right(v, v.op0, size - 1, nullptr, 0);
      // t1 is all ones for a negative dividend, and the logical shift leaves lgup of them, which
      // is |d| - 1: for |d| = 4 in 32 bits, -1 shifted by 30 is 3. For other dividends the addend
      // is 0.
      rtx t2 = shift_right(v, t1, size - lgup, nullptr, 1);
      rtx t3 = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, cm, v.op0, t2), nullptr);
      quotient = shift_right(v, t3, lgup, v.tquotient, 0);
    }
    // The quotient by |d|, negated for a negative divisor.
    if (d < 0) {
      if (abs_d < uint32_t(1) << 31)
        note_quotient(last, quotient,
                      gen_rtx_fmt_ee(DIV, cm, v.op0, int_rtx(truncate_to_mode_width(int32_t(abs_d), cm))));
      quotient = expand_unop(cm, neg_ops, quotient, quotient, 0);
    }
  } else if (size <= 32) {
    uint32_t ml;
    int post_shift, lgup;
    // The magnitude of a signed dividend needs one bit less than the mode has, so a precision of
    // size - 1 is enough.
    choose_multiplier(abs_d, size, size - 1, &ml, &post_shift, &lgup);
    if (post_shift >= 32 || size - 1 >= 32) return nullptr;
    rtx t1;
    int extra;
    if (ml < uint32_t(1) << (size - 1)) {
      extra = shift_cost[post_shift] + shift_cost[size - 1] + add_cost;
      t1 = expand_mult_highpart(cm, v.op0, ml, nullptr, 0, v.max_cost - extra);
      if (!t1) return nullptr;
    } else {
      // With its top bit set the multiplier reads as ml - 2^size in the signed multiplication,
      // which makes the high part too small by op0; adding op0 restores it. For 7 in 32 bits ml is
      // 0x92492493: a dividend of 100 gives -43, plus 100 is 57, and 57 >> 2 = 14.
      ml |= ~uint32_t(0) << (size - 1);
      extra = shift_cost[post_shift] + shift_cost[size - 1] + 2 * add_cost;
      rtx product = expand_mult_highpart(cm, v.op0, ml, nullptr, 0, v.max_cost - extra);
      if (!product) return nullptr;
      t1 = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, cm, product, v.op0), nullptr);
    }
    rtx t2 = shift_right(v, t1, post_shift, nullptr, 0);
    // t3 is -1 for a negative dividend, and subtracting it turns rounding down into truncation: -7
    // / 3 gives -3 from the multiplication and -3 + 1 = -2. For a negative divisor the operands of
    // the subtraction swap, which negates the quotient as well.
    rtx t3 = shift_right(v, v.op0, size - 1, nullptr, 0);
    quotient = d < 0 ? reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, cm, t3, t2), v.tquotient)
                     : reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, cm, t2, t3), v.tquotient);
  } else {
    return nullptr;
  }
  note_quotient(last, quotient, gen_rtx_fmt_ee(DIV, cm, v.op0, v.op1));
  return quotient;
}

// The quotient and remainder registers of a divmod attempt; the target
// receives the one asked for.
static void result_registers(division &v, rtx *quotient, rtx *remainder) {
  // A missing target or one of another mode is replaced in v.target itself, which expand_divmod
  // reads back later. A target that is not a register stays there, while the insn writes a fresh
  // register.
  if (!v.target || mode_of(v.target) != v.compute_mode) v.target = gen_reg_rtx(v.compute_mode);
  rtx wanted = code_of(v.target) == REG ? v.target : gen_reg_rtx(v.compute_mode);
  if (v.rem_flag) {
    *remainder = wanted;
    *quotient = gen_reg_rtx(v.compute_mode);
  } else {
    *quotient = wanted;
    *remainder = gen_reg_rtx(v.compute_mode);
  }
}

static rtx wanted_result(const division &v, rtx quotient, rtx remainder) {
  return gen_lowpart(v.mode, v.rem_flag ? remainder : quotient);
}

static void emit_jump_to(rtx label) {
  emit_jump_insn(gen_jump(label));
  emit_barrier();
}

// quotient = adjusted / op1 through the division table.
static void divide_into(const division &v, rtx quotient, rtx adjusted) {
  rtx tem = expand_binop(v.compute_mode, v.unsigned_p ? udiv_ops : div_ops, adjusted, v.op1, quotient, v.unsigned_p,
                         METHOD_ANY);
  if (tem != quotient) emit_move_insn(quotient, tem);
}

// Signed floor or ceiling division without a divmod insn: the dividend is
// moved one towards zero where the signs call for it.
static rtx adjusted_signed_division(const division &v, bool ceiling) {
  machine_mode cm = v.compute_mode;
  // The dividend moved towards zero makes the truncated quotient one too close to zero, which the
  // code after l4 corrects: the floor of -7 / 2 is -6 / 2 - 1 = -4, the ceiling of 7 / 2 is 6 / 2
  // + 1 = 4. Where truncation already rounds the right way, or the dividend is 0, the plain
  // division is used and control goes to l5.
  rtx quotient = gen_reg_rtx(cm);
  // A copy, because it is incremented or decremented while v.op0 has to stay intact for a
  // remainder computed later.
  rtx adjusted = copy_to_mode_reg(cm, v.op0);
  rtx l1 = new_code_label(), l2 = new_code_label(), l3 = new_code_label(), l4 = new_code_label(),
      l5 = new_code_label();
  // Floor: a negative dividend of a positive divisor is incremented, a
  // positive dividend of a negative divisor decremented; ceiling the
  // other way round.
  do_cmp_and_jump(v.op1, const_int_0, LT, cm, ceiling ? l3 : l2);
  do_cmp_and_jump(adjusted, const_int_0, ceiling ? GT : LT, cm, l1);
  divide_into(v, quotient, adjusted);
  emit_jump_to(l5);
  emit_label(l1);
  if (ceiling)
    expand_decrement_by(adjusted, const_int_1);
  else
    expand_increment_by(adjusted, const_int_1);
  emit_jump_to(l4);
  emit_label(ceiling ? l3 : l2);
  do_cmp_and_jump(adjusted, const_int_0, ceiling ? LT : GT, cm, ceiling ? l2 : l3);
  divide_into(v, quotient, adjusted);
  emit_jump_to(l5);
  emit_label(ceiling ? l2 : l3);
  if (ceiling)
    expand_increment_by(adjusted, const_int_1);
  else
    expand_decrement_by(adjusted, const_int_1);
  emit_label(l4);
  divide_into(v, quotient, adjusted);
  if (ceiling)
    expand_increment_by(quotient, const_int_1);
  else
    expand_decrement_by(quotient, const_int_1);
  emit_label(l5);
  return quotient;
}

// The quotient and remainder of a divmod insn rounded from truncation:
// unless the remainder is 0 (or the sign of op0 XOR op1 passes the test
// given), the quotient moves by step and the remainder the other way by
// op1.  False when there is no divmod insn.
static bool divmod_rounded(division &v, operation_table *table, rtx_code skip_on_sign, int step, rtx *result) {
  machine_mode cm = v.compute_mode;
  rtx quotient, remainder;
  result_registers(v, &quotient, &remainder);
  if (!expand_twoval_binop(table, v.op0, v.op1, quotient, remainder, v.unsigned_p)) return false;
  rtx label = new_code_label();
  // For the floor of -7 / 2 the insn gives -3 and remainder -1. The remainder is not zero and the
  // signs differ, so the quotient becomes -4 and the remainder -1 + 2 = 1; quotient * op1 +
  // remainder still equals op0.
  do_cmp_and_jump(remainder, const_int_0, EQ, cm, label);
  if (skip_on_sign != UNKNOWN) {
    rtx signs = expand_binop(cm, xor_ops, v.op0, v.op1, nullptr, 0, METHOD_NO_LIBCALL);
    do_cmp_and_jump(signs, const_int_0, skip_on_sign, cm, label);
  }
  if (step > 0) {
    expand_increment_by(quotient, const_int_1);
    expand_decrement_by(remainder, v.op1);
  } else {
    expand_decrement_by(quotient, const_int_1);
    expand_increment_by(remainder, v.op1);
  }
  emit_label(label);
  *result = wanted_result(v, quotient, remainder);
  return true;
}

static rtx floor_division(division &v, rtx last, rtx *result) {
  machine_mode cm = v.compute_mode;
  int size = v.size;
  rtx quotient = nullptr;
  if (code_of(v.op1) == CONST_INT && size <= 32) {
    int32_t d = int_value(v.op1);
    if (d > 0) {
      if (power_of_two_or_zero(uint32_t(d))) {
        // An arithmetic shift rounds down by itself, so negative dividends need no addend here,
        // unlike in truncating_by_constant.
        quotient = by_power_of_two(v, uint32_t(d), 0, result);
        if (*result) return nullptr;
      } else {
        uint32_t ml;
        int post_shift, lgup;
        if (choose_multiplier(uint32_t(d), size, size - 1, &ml, &post_shift, &lgup))
          report_internal_abort("expmed.c", 3233, "expand_divmod");
        if (post_shift < 32 && size - 1 < 32) {
          rtx t1 = shift_right(v, v.op0, size - 1, nullptr, 0);
          // XOR with the sign mask maps a negative x to -x - 1, which is not negative, so an
          // unsigned multiplication can divide it and a second XOR maps back. For -7 / 3 the
          // values are 6, then 2, then -3.
          rtx t2 = expand_binop(cm, xor_ops, v.op0, t1, nullptr, 0, METHOD_NO_LIBCALL);
          int extra = shift_cost[post_shift] + shift_cost[size - 1] + 2 * add_cost;
          rtx t3 = t2 ? expand_mult_highpart(cm, t2, ml, nullptr, 1, v.max_cost - extra) : nullptr;
          if (t3) {
            rtx t4 = shift_right(v, t3, post_shift, nullptr, 1);
            quotient = expand_binop(cm, xor_ops, t4, t1, v.tquotient, 0, METHOD_NO_LIBCALL);
          }
        }
      }
    } else {
      // For a negative divisor a positive dividend is lowered by one, divided with truncation, and
      // the quotient lowered by one. nsign is -1 for op0 <= 0 and 0 otherwise. For 7 / -2: t3 = 6,
      // t4 = -3, t5 = -1, giving -4. For -7 / -2: t3 = -7, t4 = 3, t5 = 0, giving 3.
      rtx t1 = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, cm, v.op0, const_int_m1), nullptr);
      rtx t2 = expand_binop(cm, ior_ops, v.op0, t1, nullptr, 0, METHOD_NO_LIBCALL);
      rtx nsign = shift_right(v, t2, size - 1, nullptr, 0);
      rtx t3 = reduce_to_simple_operand(gen_rtx_fmt_ee(MINUS, cm, t1, nsign), nullptr);
      rtx t4 = expand_divmod(0, TRUNC_DIV_EXPR, cm, t3, v.op1, nullptr, 0);
      if (t4) {
        rtx t5 = expand_unop(cm, one_cmpl_ops, nsign, nullptr, 0);
        quotient = reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, cm, t4, t5), v.tquotient);
      }
    }
  }
  if (quotient) return quotient;
  delete_insns_since(last);

  // GE skips the correction when op0 and op1 have the same sign, since truncation and floor then
  // agree.
  if (divmod_rounded(v, divmod_ops, GE, -1, result)) return nullptr;
  return adjusted_signed_division(v, false);
}

// Ceiling division by a power of two: the quotient plus one when bits
// were shifted out.
static rtx ceiling_by_power_of_two(const division &v) {
  machine_mode cm = v.compute_mode;
  uint32_t d = uint32_t(int_value(v.op1));
  rtx t1 = shift_right(v, v.op0, floor_log2_of(d), v.tquotient, v.unsigned_p);
  // 13 / 4 shifts to 3 and 13 & 3 leaves 1, so one is added and the result is 4; for 12 the AND is
  // 0 and nothing is added.
  rtx t2 = expand_binop(cm, and_ops, v.op0, int_rtx(int32_t(d - 1)), nullptr, 1, METHOD_ANY);
  rtx t3 = emit_compare_flag(gen_reg_rtx(cm), NE, t2, const_int_0, cm, 1, 1);
  if (!t3) {
    rtx label = new_code_label();
    do_cmp_and_jump(t2, const_int_0, EQ, cm, label);
    expand_increment_by(t1, const_int_1);
    emit_label(label);
    return t1;
  }
  return reduce_to_simple_operand(gen_rtx_fmt_ee(PLUS, cm, t1, t3), v.tquotient);
}

static rtx ceiling_division(division &v, rtx *result) {
  machine_mode cm = v.compute_mode;
  if (code_of(v.op1) == CONST_INT && power_of_two_or_zero(uint32_t(int_value(v.op1))) &&
      (v.unsigned_p || int_value(v.op1) >= 0))
    return ceiling_by_power_of_two(v);

  // An unsigned quotient rounds up for every nonzero remainder, hence UNKNOWN. A signed one is
  // left alone when the signs differ, because truncation is then already the ceiling.
  if (divmod_rounded(v, v.unsigned_p ? udivmod_ops : divmod_ops, v.unsigned_p ? UNKNOWN : LT, 1, result))
    return nullptr;
  if (!v.unsigned_p) return adjusted_signed_division(v, true);

  rtx quotient;

  quotient = gen_reg_rtx(cm);
  rtx adjusted = copy_to_mode_reg(cm, v.op0);
  rtx l1 = new_code_label(), l2 = new_code_label();
  // (op0 - 1) / op1 + 1 avoids the overflow that op0 + op1 - 1 could have: 13 / 4 gives 12 / 4 + 1
  // = 4. It needs op0 to be at least 1, so zero takes a path of its own.
  do_cmp_and_jump(adjusted, const_int_0, NE, cm, l1);
  emit_move_insn(quotient, const_int_0);
  emit_jump_to(l2);
  emit_label(l1);
  expand_decrement_by(adjusted, const_int_1);
  divide_into(v, quotient, adjusted);
  expand_increment_by(quotient, const_int_1);
  emit_label(l2);
  return quotient;
}

// Right only when op1 divides op0 without remainder. Dividing by the odd part of the divisor is
// then multiplying by its inverse modulo 2^size: 36 / 12 becomes 36 >> 2 = 9, and 9 * 0xAAAAAAAB
// wraps to 3 in 32 bits.
static rtx exact_division(const division &v) {
  machine_mode cm = v.compute_mode;
  uint32_t d = uint32_t(int_value(v.op1));
  int pre_shift = floor_log2_of(d & (0u - d));
  uint32_t ml = inverse_mod_power_of_two(d >> pre_shift, v.size);
  rtx t1 = shift_right(v, v.op0, pre_shift, nullptr, v.unsigned_p);
  rtx quotient = expand_mult(cm, t1, int_rtx(truncate_to_mode_width(int32_t(ml), cm)), nullptr, 0);
  set_unique_reg_note(chain_last_insn(), REG_EQUAL, gen_rtx_fmt_ee(v.unsigned_p ? UDIV : DIV, cm, v.op0, v.op1));
  return quotient;
}

static rtx rounding_division(const division &v) {
  machine_mode cm = v.compute_mode;
  rtx label = new_code_label();
  rtx quotient = gen_reg_rtx(cm), remainder = gen_reg_rtx(cm);
  int u = v.unsigned_p;
  if (!expand_twoval_binop(u ? udivmod_ops : divmod_ops, v.op0, v.op1, quotient, remainder, u)) {
    quotient = expand_binop(cm, u ? udiv_ops : div_ops, v.op0, v.op1, quotient, u, METHOD_ANY);
    rtx product = expand_mult(cm, quotient, v.op1, nullptr, u);
    remainder = expand_binop(cm, sub_ops, v.op0, product, remainder, u, METHOD_ANY);
  }
  if (u) {
    // (op1 - 1) / 2 is the largest remainder that rounds down: 4 for a divisor of 10, so 5 rounds
    // up, and 3 for 7. Comparing with it avoids doubling the remainder, which could overflow.
    rtx half = shift_right(v, rtx_add_constant(v.op1, -1), 1, nullptr, 1);
    do_cmp_and_jump(remainder, half, LEU, cm, label);
    expand_increment_by(quotient, const_int_1);
    expand_decrement_by(remainder, v.op1);
  } else {
    rtx abs_rem = expand_absolute_value(cm, remainder, nullptr, 1, 0);
    rtx abs_op1 = expand_absolute_value(cm, v.op1, nullptr, 1, 0);
    rtx twice = expand_shift(LSHIFT_EXPR, cm, abs_rem, count_tree(1), nullptr, 1);
    // The jump is taken just for twice < |op1|, so a tie rounds away from zero. The comparison is
    // unsigned because twice the magnitude may reach the sign bit.
    do_cmp_and_jump(twice, abs_op1, LTU, cm, label);
    rtx tem = expand_binop(cm, xor_ops, v.op0, v.op1, nullptr, 0, METHOD_NO_LIBCALL);
    // mask is 0 when the operands' signs agree and -1 when they differ, so (mask ^ 1) - mask is 1
    // or -1 and (mask ^ op1) - mask is op1 or -op1. For -7 / 4 the quotient -1 becomes -2 and the
    // remainder -3 becomes -3 + 4 = 1.
    rtx mask = shift_right(v, tem, v.size - 1, nullptr, 0);
    tem = expand_binop(cm, xor_ops, mask, const_int_1, nullptr, 0, METHOD_NO_LIBCALL);
    tem = expand_binop(cm, sub_ops, tem, mask, nullptr, 0, METHOD_NO_LIBCALL);
    expand_increment_by(quotient, tem);
    tem = expand_binop(cm, xor_ops, mask, v.op1, nullptr, 0, METHOD_NO_LIBCALL);
    tem = expand_binop(cm, sub_ops, tem, mask, nullptr, 0, METHOD_NO_LIBCALL);
    expand_decrement_by(remainder, tem);
  }
  emit_label(label);
  return wanted_result(v, quotient, remainder);
}

static bool constant_power_of_two(rtx op1, int unsigned_p) {
  if (code_of(op1) != CONST_INT) return false;
  uint32_t d = uint32_t(int_value(op1));
  return power_of_two_or_zero(d) || (!unsigned_p && power_of_two_or_zero(0u - d));
}

rtx expand_divmod(int rem_flag, tree_code code, machine_mode mode, rtx op0, rtx op1, rtx target, int unsigned_p) {
  // Division by 1 or -1 leaves the remainder 0, so these divisors are settled before a mode or
  // register is chosen. last_div_constant keeps its value on these returns.
  if (op1 == const_int_1) return rem_flag ? const_int_0 : op0;
  if (!unsigned_p && op1 == const_int_m1) {
    if (rem_flag) return const_int_0;
    return expand_unop(mode, flag_trapv && mode_class_of(mode) == MODE_INT ? negv_ops : neg_ops, op0, target, 0);
  }
  bool constant = code_of(op1) == CONST_INT;
  bool pow2 = constant_power_of_two(op1, unsigned_p);

  // The target is dropped if it is a register that holds the function's value, or if a sequence
  // could write it while an operand that mentions it is still to be read.
  if (target && ((code_of(target) == REG && reg_function_value_p(target)) ||
                 ((rem_flag || constant) &&
                  (rtx_mentioned_in_p(target, op0) || (code_of(op0) == MEM && code_of(target) == MEM))) ||
                 rtx_mentioned_in_p(target, op1) || (code_of(op1) == MEM && code_of(target) == MEM)))
    target = nullptr;

  bool nonzero_pow2 = pow2 && int_value(op1) != 0;
  // A power of two is divided by shifting, so the compute mode is looked up by which mode has a
  // shift rather than a division. Zero passes as a power of two in pow2 and is excluded here.
  operation_table *table1 = nonzero_pow2 ? (unsigned_p ? lshr_ops : ashr_ops) : (unsigned_p ? udiv_ops : div_ops);
  operation_table *table2 = nonzero_pow2 ? table1 : (unsigned_p ? udivmod_ops : divmod_ops);
  machine_mode compute_mode = VOID;
  for (machine_mode m = mode; m != VOID && compute_mode == VOID; m = mode_wider(m))
    if (has_pattern(table1, m) || has_pattern(table2, m)) compute_mode = m;
  for (machine_mode m = mode; m != VOID && compute_mode == VOID; m = mode_wider(m))
    if (table1->by_mode[m].libcall_symbol || table2->by_mode[m].libcall_symbol) compute_mode = m;
  if (compute_mode == VOID) compute_mode = mode;

  division v{};
  v.mode = mode;
  v.compute_mode = compute_mode;
  v.rem_flag = rem_flag;
  v.unsigned_p = unsigned_p;
  v.target = target;
  v.tquotient = target && mode_of(target) == compute_mode ? target : gen_reg_rtx(compute_mode);
  v.size = int(mode_bitsize(compute_mode));
  // A remainder by the divisor of the quotient just computed is expected
  // to reuse that quotient.
  bool reuses_quotient = last_div_constant != 0 && constant && int_value(op1) == last_div_constant;
  // A remainder needs a multiplication and a subtraction after the quotient, and these come off
  // the budget unless the quotient by the same constant was just computed.
  v.max_cost = div_cost[compute_mode] - (rem_flag && !reuses_quotient ? mul_cost[compute_mode] + add_cost : 0);
  last_div_constant = !rem_flag && constant ? int_value(op1) : 0;

  if (compute_mode != mode) {
    op0 = convert_rtx_between_modes(compute_mode, mode, op0, unsigned_p);
    op1 = convert_rtx_between_modes(compute_mode, mode, op1, unsigned_p);
    constant = code_of(op1) == CONST_INT;
  }
  // The sequences may read an operand more than once, so a volatile memory operand is loaded once
  // beforehand. Remainders and constant divisors also reuse op0, which is why it then goes into a
  // register.
  if (code_of(op0) == MEM && volatile_flag(op0)) op0 = put_value_in_reg(compute_mode, op0);
  if (code_of(op1) == MEM && volatile_flag(op1)) op1 = put_value_in_reg(compute_mode, op1);
  if (rem_flag || constant) op0 = put_value_in_reg(compute_mode, op0);
  v.op0 = op0;
  v.op1 = op1;
  rtx last = chain_last_insn();

  if (unsigned_p) {
    // Unsigned truncation and floor are the same, and an exact division by a power of two is a
    // plain shift, so these join the truncating case.
    if (code == FLOOR_DIV_EXPR) code = TRUNC_DIV_EXPR;
    if (code == FLOOR_MOD_EXPR) code = TRUNC_MOD_EXPR;
    if (code == EXACT_DIV_EXPR && constant_power_of_two(op1, unsigned_p)) code = TRUNC_DIV_EXPR;
  }

  rtx quotient = nullptr, remainder = nullptr;
  // A constant zero divisor skips the strategies, whose logarithms, inverses and multipliers do
  // not exist for it, and is expanded as an ordinary division.
  if (op1 != const_int_0) {
    rtx result = nullptr;
    switch (code) {
      case TRUNC_DIV_EXPR:
      case TRUNC_MOD_EXPR:
        if (constant) {
          quotient = truncating_by_constant(v, last, &result);
          if (result) return result;
          // A strategy that gave up may have emitted part of its sequence, which is removed here.
          if (!quotient) delete_insns_since(last);
        }
        break;
      case FLOOR_DIV_EXPR:
      case FLOOR_MOD_EXPR:
        quotient = floor_division(v, last, &result);
        if (result) return result;
        break;
      case CEIL_DIV_EXPR:
      case CEIL_MOD_EXPR:
        quotient = ceiling_division(v, &result);
        if (result) return result;
        break;
      case EXACT_DIV_EXPR:
        if (constant && v.size <= 32) quotient = exact_division(v);
        break;
      case ROUND_DIV_EXPR:
      case ROUND_MOD_EXPR:
        return rounding_division(v);
      default:
        report_internal_abort("expmed.c", 3700, "expand_divmod");
    }
  }
  // A strategy may have replaced the divisor by its magnitude or supplied a new target.
  op1 = v.op1;
  target = v.target;

  if (!quotient) {
    if (target && mode_of(target) != compute_mode) target = nullptr;
    int method = has_pattern(table2, compute_mode) ? METHOD_PATTERN_ONLY : METHOD_NO_LIBCALL;
    operation_table *divmod = unsigned_p ? udivmod_ops : divmod_ops;
    // A remainder comes from a modulo insn if possible, then from the second output of a divmod
    // insn, and otherwise from a quotient by way of the multiplication further down.
    if (rem_flag) {
      remainder = expand_binop_either_sign(compute_mode, umod_ops, mod_ops, op0, op1, target, unsigned_p, method);
      if (!remainder) {
        remainder = gen_reg_rtx(compute_mode);
        if (!expand_twoval_binop(divmod, op0, op1, nullptr, remainder, unsigned_p)) remainder = nullptr;
      }
      if (remainder) return gen_lowpart(mode, remainder);
    }
    quotient = expand_binop_either_sign(compute_mode, udiv_ops, div_ops, op0, op1, rem_flag ? nullptr : target,
                                        unsigned_p, method);
    if (!quotient) {
      quotient = gen_reg_rtx(compute_mode);
      if (!expand_twoval_binop(divmod, op0, op1, quotient, nullptr, unsigned_p)) {
        quotient = nullptr;
        // For a remainder METHOD_ANY is not tried on the quotient. It stays null, and the modulo
        // tables are used with METHOD_ANY below, which saves the multiplication.
        if (!rem_flag)
          quotient = expand_binop_either_sign(compute_mode, udiv_ops, div_ops, op0, op1, target, unsigned_p, METHOD_ANY);
      }
    }
  }
  if (rem_flag) {
    if (target && mode_of(target) != compute_mode) target = nullptr;
    if (!quotient) {
      remainder = expand_binop_either_sign(compute_mode, umod_ops, mod_ops, op0, op1, target, unsigned_p, METHOD_ANY);
    } else {
      remainder = expand_mult(compute_mode, quotient, op1, nullptr, unsigned_p);
      // op0 - quotient * op1 is the remainder that belongs to the quotient whichever way that was
      // rounded.
      remainder = expand_binop(compute_mode, sub_ops, op0, remainder, target, unsigned_p, METHOD_ANY);
    }
    return remainder ? gen_lowpart(mode, remainder) : nullptr;
  }
  return quotient ? gen_lowpart(mode, quotient) : nullptr;
}

// =====================================================================
// Bit fields.  Bits count from the least significant end; a field of a
// MEM is located in bytes (offset) and bits within them, a field of a
// register in words and bits within them.

namespace {

// The target's insert (0), signed extract (1) and unsigned extract (2)
// patterns.
int32_t extraction_code(int pattern) {
  switch (pattern) {
    case 0:
      return named_patterns.insv;
    case 1:
      return named_patterns.extv;
    case 2:
      return named_patterns.extzv;
    default:
      report_internal_abort("expmed.c", 290, "mode_for_extraction");
  }
}

bool int_class_p(machine_mode mode) {
  return mode_class_of(mode) == MODE_INT || mode_class_of(mode) == MODE_PARTIAL_INT;
}

// A MEM of a field may touch its neighbours: it is re-addressed in the
// integer mode of its size and conflicts with everything.
rtx field_object(rtx op0, const char *function, int line) {
  machine_mode imode = int_mode_for_mode(mode_of(op0));
  if (imode != mode_of(op0)) {
    if (code_of(op0) == MEM)
      op0 = offset_mem_address(op0, imode, 0, true, true);
    else if (imode != BLK)
      op0 = gen_lowpart(imode, op0);
    else
      report_internal_abort("expmed.c", line, function);
  }
  if (code_of(op0) == MEM) {
    // The MEM is copied before its attributes change, so the rtx passed in keeps its own.
    op0 = shallow_copy_rtx(op0);
    set_mem_alias_set(op0, 0);
    set_mem_expr(op0, nullptr);
  }
  return op0;
}

// op0, a SUBREG or REG, re-expressed in the mode of a whole field at
// byte_offset; a SUBREG of another class than the mode's is refused.
rtx whole_field_in_reg(rtx op0, machine_mode mode, int byte_offset) {
  if (code_of(op0) == SUBREG) {
    if (mode_of(subreg_inner(op0)) != mode && !int_class_p(mode)) return nullptr;
    op0 = subreg_inner(op0);
  }
  return gen_rtx_SUBREG(mode, op0, byte_offset);
}

// The unit of memory to load into a register for a pattern that wants a
// register: the best mode for the field, or the MEM's own mode when it is
// no wider than maxmode.  VOID when there is none.
machine_mode unit_for_register_pattern(rtx mem, int bitsize, int bitnum, machine_mode maxmode) {
  if (mode_of(mem) == BLK || mode_size(mode_of(mem)) > mode_size(maxmode))
    return best_bitfield_access_mode(bitsize, bitnum, mem_align(mem), maxmode, volatile_flag(mem));
  return mode_of(mem);
}

// The aligned unit of memory that holds a field for the shift-and-mask
// forms: op0 re-addressed in it, bitpos within it; null when the field
// crosses units.
rtx fixed_field_unit(rtx op0, int &offset, int &bitpos, int bitsize, machine_mode largest) {
  machine_mode mode =
      best_bitfield_access_mode(bitsize, bitpos + 8 * offset, mem_align(op0), largest, volatile_flag(op0));
  if (mode == VOID) return nullptr;
  int total = int(mode_bitsize(mode));
  if (bitpos >= total) {
    offset += (bitpos / total) * (total / 8);
    bitpos -= (bitpos / total) * total;
  }
  // Makes offset a multiple of the unit's size and moves the rest into bitpos. With a 32-bit unit,
  // offset 5 and bitpos 3 become offset 4 and bitpos 11, which is bit 43 either way.
  bitpos += (offset % (total / 8)) * 8;
  offset -= offset % (total / 8);
  return offset_mem_address(op0, mode, offset, true, true);
}

// The word of a register field piece, offset words into op0.
rtx word_of_register(rtx op0, int offset) {
  if (code_of(op0) == SUBREG)
    return operand_subword_force(subreg_inner(op0), subreg_byte(op0) / 4 + offset, mode_of(subreg_inner(op0)));
  return operand_subword_force(op0, offset, mode_of(op0));
}

// The pieces of a field that crosses units, least significant first: the
// unit is a word for registers and the alignment of a MEM up to a word.
struct split_piece {
  int done, size, position, offset;
};

template <typename Step>
void each_split_piece(rtx op0, int bitsize, int bitpos, Step step) {
  // Twenty bits at bit 20 of a register give 12 bits at position 20 of word 0, then 8 bits at
  // position 0 of word 1. No piece crosses a unit, so position + size stays within 32 and the
  // fixed forms do not split a register piece again.
  int unit = code_of(op0) == REG || code_of(op0) == SUBREG ? 32 : int(std::min(mem_align(op0), 32u));
  for (int done = 0; done < bitsize;) {
    int offset = (bitpos + done) / unit;
    int position = (bitpos + done) % unit;
    int size = std::min(std::min(bitsize - done, 32), unit - position);
    rtx word = op0;
    if (code_of(op0) == REG || code_of(op0) == SUBREG) {
      word = word_of_register(op0, offset);
      offset = 0;
    }
    step(word, split_piece{done, size, position, offset * unit / 8});
    done += size;
  }
}

void store_split_bit_field(rtx op0, int bitsize, int bitpos, rtx value) {
  if (constant_p(value) && code_of(value) != CONST_INT) {
    rtx word = gen_lowpart_common(word_mode, value);
    if (word && word != value)
      value = word;
    else
      value = gen_lowpart_common(word_mode, put_value_in_reg(mode_of(value) != VOID ? mode_of(value) : word_mode, value));
  } else if (code_of(value) == ADDRESSOF) {
    value = copy_into_new_reg(value);
  }
  each_split_piece(op0, bitsize, bitpos, [value](rtx word, const split_piece &p) {
    rtx part;
    if (code_of(value) == CONST_INT) {
      // done counts the bits that earlier pieces have stored, so the shift brings the next ones
      // down. A full-word piece skips the mask, since shifting by 32 is undefined.
      uint32_t bits = uint32_t(int_value(value)) >> p.done;
      part = int_rtx(int32_t(p.size >= 32 ? bits : bits & ((uint32_t(1) << p.size) - 1)));
    } else {
      part = extract_fixed_bit_field(word_mode, value, 0, p.size, p.done, nullptr, 1);
    }
    store_fixed_bit_field(word, p.offset, p.size, p.position, part);
  });
}

rtx extract_split_bit_field(rtx op0, int bitsize, int bitpos, int unsigned_p) {
  rtx result = nullptr;
  each_split_piece(op0, bitsize, bitpos, [&result](rtx word, const split_piece &p) {
    rtx part = extract_fixed_bit_field(word_mode, word, p.offset, p.size, p.position, nullptr, 1);
    // Each piece is moved up past the bits already gathered and ORed in. The sign is ignored until
    // all are joined; the final pair of shifts then extends the top bit, left and right by 12 for
    // a 20-bit field.
    if (p.done != 0) part = expand_shift(LSHIFT_EXPR, word_mode, part, count_tree(p.done), nullptr, 1);
    result = result ? expand_binop(word_mode, ior_ops, part, result, nullptr, 1, METHOD_ANY) : part;
  });
  if (unsigned_p) return result;
  result = expand_shift(LSHIFT_EXPR, word_mode, result, count_tree(32 - bitsize), nullptr, 0);
  return expand_shift(RSHIFT_EXPR, word_mode, result, count_tree(32 - bitsize), nullptr, 0);
}

// The target of a shift that may also be the result: a register that
// does not hold the function's value.
rtx shift_subtarget(rtx target) {
  return target && code_of(target) == REG && !reg_function_value_p(target) ? target : nullptr;
}

}  // namespace

// VOID means that the pattern does not exist or that operand is -1, and callers then skip the
// pattern. An operand that names no mode counts as word mode.
machine_mode mode_for_extraction(int pattern, int operand) {
  int32_t code = extraction_code(pattern);
  if (operand == -1 || code == CODE_FOR_nothing) return VOID;
  machine_mode mode = insn_operand_mode(code, operand);
  return mode == VOID ? word_mode : mode;
}

// Goes from the simplest form to the most general: one move for a whole field, a strict low-part
// move, word by word above 32 bits, the insert pattern, and at last store_fixed_bit_field. It
// calls itself for the words of a wide field and for a memory unit loaded into a register.
rtx store_bit_field(rtx str_rtx, int bitsize, int bitnum, machine_mode field_mode, rtx value, int total_size) {
  int unit = code_of(str_rtx) == MEM ? 8 : 32;
  int offset = bitnum / unit, bitpos = bitnum % unit;
  rtx op0 = str_rtx;
  if (total_size >= 0) total_size -= bitpos / 128 * 16;
  while (code_of(op0) == SUBREG) {
    offset += subreg_byte(op0) / 4;
    op0 = subreg_inner(op0);
  }
  value = queue_protected_rtx(value, 0);
  if (flag_force_mem) {
    int saved = concat_pseudos;
    concat_pseudos = 0;
    value = load_mem_into_reg(value);
    concat_pseudos = saved;
  }

  // A whole, naturally placed field: one move.
  int byte_offset = (bitnum % 32) / 8 + offset * 4;
  // The size test keeps a field narrower than both a word and its register out of this path,
  // because a move of the whole would not promise to preserve the bits around it.
  if (bitpos == 0 && bitsize == int(mode_bitsize(field_mode)) &&
      (code_of(op0) == MEM || ((mode_size(field_mode) >= 4 || mode_size(mode_of(op0)) == mode_size(field_mode)) &&
                               byte_offset % int(mode_size(field_mode)) == 0))) {
    if (mode_of(op0) != field_mode) {
      if (code_of(op0) == MEM) {
        op0 = offset_mem_address(op0, field_mode, offset, true, true);
      } else {
        op0 = whole_field_in_reg(op0, field_mode, byte_offset);
        if (!op0) report_internal_abort("expmed.c", 370, "store_bit_field");
      }
    }
    emit_move_insn(op0, value);
    return value;
  }

  op0 = field_object(op0, "store_bit_field", 390);

  // The low part of a register: a strict low-part move.
  if (code_of(op0) != MEM && bitpos == 0 && bitsize == int(mode_bitsize(field_mode)) &&
      has_pattern(move_strict_ops, field_mode)) {
    int32_t code = pattern_code(move_strict_ops, field_mode);
    rtx part = value;
    if (code_of(value) == CONST_INT || code_of(value) == REG)
      part = gen_lowpart(field_mode, value);
    else if (code_of(value) != SYMBOL_REF && code_of(value) != LABEL_REF && code_of(value) != CONST)
      part = convert_rtx_to_mode(field_mode, value, 0);
    if (!insn_operand_ok(code, 1, part)) part = copy_to_mode_reg(field_mode, part);
    rtx reg = whole_field_in_reg(op0, field_mode, byte_offset);
    if (!reg) report_internal_abort("expmed.c", 410, "store_bit_field");
    rtx last = chain_last_insn();
    // The pattern may decline; the shift-and-mask forms below then store
    // the field.
    if (rtx pattern = generate_pattern(code, reg, part)) {
      emit_insn(pattern);
      return value;
    }
    delete_insns_since(last);
  }

  // A field wider than a word: word by word, least significant first.
  if (bitsize > 32) {
    // Rounded up, so that the last word takes what is left: 40 bits are stored as 32 and then 8.
    int nwords = (bitsize + 31) / 32;
    machine_mode value_mode = mode_of(value) == VOID ? smallest_mode_for_size(unsigned(nwords) * 32, MODE_INT)
                                                     : mode_of(value);
    for (int i = 0; i < nwords; i++)
      store_bit_field(op0, std::min(32, bitsize - 32 * i), bitnum + 32 * i, word_mode,
                      operand_subword_force(value, i, value_mode), total_size);
    return value;
  }

  // At most a word from here on.
  if (code_of(op0) != MEM) {
    if (offset != 0 || mode_size(mode_of(op0)) > 4) {
      if (code_of(op0) != REG) {
        if (code_of(op0) == SUBREG && mode_size(mode_of(op0)) == mode_size(mode_of(subreg_inner(op0))))
          op0 = subreg_inner(op0);
        else
          report_internal_abort("expmed.c", 460, "store_bit_field");
      }
      // Reduces a register of several words to the word that holds the field. offset then becomes
      // 0, because the SUBREG carries it.
      op0 = gen_rtx_SUBREG(SI, op0, offset * 4);
    }
    offset = 0;
  } else {
    op0 = queue_protected_rtx(op0, 1);
  }
  // A value of a non-integer mode is viewed as an integer word, so that its bits can be shifted
  // and masked.
  if (!int_class_p(mode_of(value))) value = gen_lowpart(word_mode, value);

  machine_mode maxmode = mode_for_extraction(0, 3);
  // A one-bit constant is left to the shift-and-mask form, where a single OR or a single AND
  // stores it.
  if (mode_of(value) != BLK && !(bitsize == 1 && code_of(value) == CONST_INT) && maxmode != VOID &&
      int(mode_bitsize(maxmode)) >= bitsize &&
      !((code_of(op0) == REG || code_of(op0) == SUBREG) && bitsize + bitpos > int(mode_bitsize(maxmode)))) {
    int32_t code = named_patterns.insv;
    rtx last = chain_last_insn();
    if (code_of(op0) == MEM) {
      // volatile_operands_ok is changed just for the question whether the pattern takes this
      // operand and then put back, so the setting does not leak into later recognition.
      int saved = volatile_operands_ok;
      allow_volatile_operands();
      bool accepted = insn_operand_ok(code, 0, op0);
      volatile_operands_ok = saved;
      if (!accepted) {
        // The pattern inserts into registers only: the unit that holds
        // the field is loaded, changed and stored back.
        machine_mode best = unit_for_register_pattern(op0, bitsize, bitnum, maxmode);
        // For a 6-bit field at bit 35 and a 32-bit unit, the word at byte 4 is loaded, the
        // recursive call stores the field at bit 3 of the register, and the word is written back.
        if (best != VOID) {
          int bits = int(mode_bitsize(best));
          rtx memory = offset_mem_address(op0, best, (bitnum / bits) * int(mode_size(best)), true, true);
          rtx temp = copy_into_new_reg(memory);
          store_bit_field(temp, bitsize, bitnum % bits, field_mode, value, total_size);
          emit_move_insn(memory, temp);
          return value;
        }
        store_fixed_bit_field(op0, offset, bitsize, bitpos, value);
        return value;
      }
    }
    rtx xop0 = op0;
    if (code_of(xop0) == MEM)
      xop0 = offset_mem_address(xop0, QI, offset, true, true);
    else if (code_of(xop0) == SUBREG)
      xop0 = gen_rtx_SUBREG(maxmode, subreg_inner(xop0), subreg_byte(xop0));
    else if (mode_of(xop0) != maxmode)
      xop0 = gen_rtx_SUBREG(maxmode, xop0, 0);

    rtx value1 = value;
    machine_mode vmode = mode_of(value);
    if (vmode != maxmode) {
      if (int(mode_bitsize(vmode)) >= bitsize) {
        if (mode_size(vmode) < mode_size(maxmode)) {
          value1 = simplify_subreg(maxmode, value, vmode, 0);
          if (!value1) value1 = simplify_gen_subreg(maxmode, put_value_in_reg(vmode, value), vmode, 0);
        } else {
          value1 = gen_lowpart(maxmode, value);
        }
      } else if (code_of(value) == CONST_INT) {
        value1 = gen_int_for_mode(truncate_to_mode_width(int_value(value), maxmode), maxmode);
      } else if (!constant_p(value)) {
        report_internal_abort("expmed.c", 540, "store_bit_field");
      }
    }
    if (!insn_operand_ok(code, 3, value1)) value1 = put_value_in_reg(maxmode, value1);
    if (rtx pattern = generate_pattern(code, xop0, int_rtx(bitsize), int_rtx(bitpos), value1)) {
      emit_insn(pattern);
      return value;
    }
    delete_insns_since(last);
  }
  store_fixed_bit_field(op0, offset, bitsize, bitpos, value);
  return value;
}

void store_fixed_bit_field(rtx op0, int offset, int bitsize, int bitpos, rtx value) {
  if (code_of(op0) == REG || code_of(op0) == SUBREG) {
    if (offset != 0) report_internal_abort("expmed.c", 600, "store_fixed_bit_field");
    if (bitsize + bitpos > 32) {
      store_split_bit_field(op0, bitsize, bitpos, value);
      return;
    }
  } else {
    // The access unit is no wider than op0's own mode, or than a word if that mode has no size or
    // more than 32 bits.
    machine_mode largest = mode_of(op0);
    if (mode_bitsize(largest) == 0 || mode_bitsize(largest) > 32) largest = word_mode;
    rtx unit = fixed_field_unit(op0, offset, bitpos, bitsize, largest);
    if (!unit) {
      // store_split_bit_field takes one bit count, so bytes and bits are joined. fixed_field_unit
      // has changed neither of them when it returns null.
      store_split_bit_field(op0, bitsize, bitpos + 8 * offset, value);
      return;
    }
    op0 = unit;
  }
  machine_mode mode = mode_of(op0);

  // The value shifted into place.
  bool all_zero = false, all_one = false;
  if (code_of(value) == CONST_INT) {
    uint32_t v = uint32_t(int_value(value));
    uint32_t field_mask = bitsize >= 32 ? ~0u : (uint32_t(1) << bitsize) - 1;
    // Storing 5 in 3 bits at position 4 clears them with the mask ~0x70 and ORs in 0x50. For 7 the
    // OR of 0x70 is enough and for 0 the AND is, which is what all_one and all_zero record.
    v &= field_mask;
    all_zero = v == 0;
    all_one = v == field_mask;
    value = shifted_constant(mode, value, bitpos, bitsize);
  } else {
    // The value needs masking if it can carry bits above the field. There are none if its mode is
    // exactly as wide as the field, and if the field ends at the top of the unit the left shift
    // pushes them out.
    bool must_and = int(mode_bitsize(mode_of(value))) != bitsize && bitpos + bitsize != int(mode_bitsize(mode));
    if (mode_of(value) != mode) {
      if ((code_of(value) == REG || code_of(value) == SUBREG) && mode_size(mode) < mode_size(mode_of(value)))
        value = gen_lowpart(mode, value);
      else
        value = convert_rtx_to_mode(mode, value, 1);
    }
    if (must_and) value = expand_binop(mode, and_ops, value, mask_constant(mode, 0, bitsize, 0), nullptr, 1, METHOD_ANY);
    if (bitpos > 0) value = expand_shift(LSHIFT_EXPR, mode, value, count_tree(bitpos), nullptr, 1);
  }

  // The field's bits cleared, unless all of them are set, then the value
  // ORed in, unless it is zero.
  rtx subtarget = code_of(op0) == REG || !flag_force_mem ? op0 : nullptr;
  rtx temp = op0;
  if (!all_one) {
    temp = expand_binop(mode, and_ops, op0, mask_constant(mode, bitpos, bitsize, 1), subtarget, 1, METHOD_ANY);
    subtarget = temp;
  }
  if (!all_zero) temp = expand_binop(mode, ior_ops, temp, value, subtarget, 1, METHOD_ANY);
  if (temp != op0) emit_move_insn(op0, temp);
}

// Mirrors store_bit_field: a whole value by a move or SUBREG, wide fields word by word, then the
// extract pattern, then shift and mask. target is a suggestion, and the result may be another
// register or even a memory reference.
rtx extract_bit_field(rtx str_rtx, int bitsize, int bitnum, int unsigned_p, rtx target, machine_mode mode,
                      machine_mode tmode, int total_size) {
  int unit = code_of(str_rtx) == MEM ? 8 : 32;
  int offset = bitnum / unit, bitpos = bitnum % unit;
  rtx op0 = str_rtx;
  if (total_size >= 0) total_size -= bitpos / 128 * 16;
  if (tmode == VOID) tmode = mode;
  while (code_of(op0) == SUBREG) {
    offset += subreg_byte(op0) / 4;
    op0 = subreg_inner(op0);
  }
  if (code_of(op0) == REG && mode == mode_of(op0) && bitnum == 0 && bitsize == int(mode_bitsize(mode_of(op0))))
    return op0;

  op0 = field_object(op0, "extract_bit_field", 700);

  // A whole value: a SUBREG or a narrower MEM.
  int byte_offset = bitpos / 8 + offset * 4;
  bool vector_p = mode_class_of(tmode) == MODE_VECTOR_INT || mode_class_of(tmode) == MODE_VECTOR_FLOAT;
  machine_mode mode1 = vector_p ? mode : mode_of_bit_size(unsigned(bitsize), mode_class_of(tmode), 0);
  bool whole_word = bitsize >= 32 && bitsize == int(mode_bitsize(mode)) && bitpos % 32 == 0;
  bool low_part = mode1 != BLK && mode1 != VOID && bitpos == 0;
  if ((whole_word || low_part) &&
      (code_of(op0) == MEM || (mode1 != BLK && mode_size(mode1) != 0 && byte_offset % int(mode_size(mode1)) == 0))) {
    rtx x = op0;
    if (mode1 != mode_of(op0)) {
      x = code_of(op0) == MEM ? offset_mem_address(op0, mode1, offset, true, true)
                              : whole_field_in_reg(op0, mode1, byte_offset);
      if (!x) report_internal_abort("expmed.c", 720, "extract_bit_field");
    }
    return mode1 != mode ? convert_rtx_to_mode(tmode, x, unsigned_p) : x;
  }

  // A field wider than a word: word by word into a register.
  if (bitsize > 32) {
    int nwords = (bitsize + 31) / 32;
    if (!target || code_of(target) != REG) target = gen_reg_rtx(mode);
    // The CLOBBER marks the whole register as newly set, although its words are written one at a
    // time, so its old value does not count as still needed.
    emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, target));
    for (int i = 0; i < nwords; i++) {
      rtx part = operand_subword(target, i, true, VOID);
      if (!part) report_internal_abort("expmed.c", 760, "extract_bit_field");
      rtx result = extract_bit_field(op0, std::min(32, bitsize - 32 * i), bitnum + 32 * i, 1, part, mode, word_mode,
                                     total_size);
      if (result != part) emit_move_insn(part, result);
    }
    // For an unsigned field the remaining upper words are cleared. A signed one is moved to the
    // top of mode and shifted back arithmetically: 40 bits in a 64-bit mode go left and right by
    // 24.
    if (unsigned_p) {
      int total_words = int(mode_size(mode_of(target)) / 4);
      for (int i = nwords; i < total_words; i++) emit_move_insn(operand_subword(target, i, true, VOID), const_int_0);
      return target;
    }
    tree count = count_tree(int32_t(mode_bitsize(mode)) - bitsize);
    target = expand_shift(LSHIFT_EXPR, mode, target, count, nullptr, 0);
    return expand_shift(RSHIFT_EXPR, mode, target, count, nullptr, 0);
  }

  // At most a word.
  machine_mode int_mode = int_mode_for_mode(tmode);
  if (int_mode == BLK) int_mode = int_mode_for_mode(mode);
  if (int_mode == BLK) report_internal_abort("expmed.c", 790, "extract_bit_field");
  if (code_of(op0) != MEM) {
    if (offset != 0 || mode_size(mode_of(op0)) > 4) {
      if (code_of(op0) != REG) op0 = copy_into_new_reg(op0);
      op0 = gen_rtx_SUBREG(SI, op0, offset * 4);
    }
    offset = 0;
  } else {
    op0 = queue_protected_rtx(str_rtx, 1);
  }

  // spec_target remembers the target asked for and spec_target_subreg its wider view in maxmode. A
  // result written to the view is thereby recognised at the end as being in the target already.
  rtx spec_target = target, spec_target_subreg = nullptr;
  int pattern = unsigned_p ? 2 : 1;
  int32_t code = extraction_code(pattern);
  machine_mode maxmode = mode_for_extraction(pattern, 0);
  bool done = false;
  if (maxmode != VOID && int(mode_bitsize(maxmode)) >= bitsize &&
      !((code_of(op0) == REG || code_of(op0) == SUBREG) && bitsize + bitpos > int(mode_bitsize(maxmode)))) {
    rtx last = chain_last_insn();
    rtx xop0 = op0;
    int xbitpos = bitpos;
    bool usable = true;
    if (code_of(xop0) == MEM) {
      int saved = volatile_operands_ok;
      allow_volatile_operands();
      bool accepted = insn_operand_ok(code, 1, xop0);
      volatile_operands_ok = saved;
      if (accepted) {
        xop0 = offset_mem_address(xop0, QI, offset, true, true);
      } else {
        // The pattern extracts from registers only: load the unit.
        machine_mode best = unit_for_register_pattern(xop0, bitsize, bitnum, maxmode);
        if (best == VOID) {
          usable = false;
        } else {
          int bits = int(mode_bitsize(best));
          xop0 = put_value_in_reg(best, offset_mem_address(xop0, best, (bitnum / bits) * int(mode_size(best)), true, true));
          // The unit is loaded on its own, so the position counts from its start: bit 35 with
          // 32-bit units becomes bit 3.
          xbitpos = bitnum % bits;
        }
      }
    }
    if (usable && code_of(xop0) == SUBREG && mode_of(xop0) != maxmode) usable = false;
    if (usable) {
      if (code_of(xop0) == REG && mode_of(xop0) != maxmode) xop0 = gen_rtx_SUBREG(maxmode, xop0, 0);
      rtx xtarget = target, xspec_target = spec_target, xspec_target_subreg = nullptr;
      if (!xtarget || (flag_force_mem && code_of(xtarget) == MEM)) xtarget = xspec_target = gen_reg_rtx(tmode);
      if (mode_of(xtarget) != maxmode) {
        if (code_of(xtarget) == REG) {
          bool wider = mode_size(maxmode) > mode_size(mode_of(xtarget));
          xtarget = gen_lowpart(maxmode, xtarget);
          if (wider) xspec_target_subreg = xtarget;
        } else {
          xtarget = gen_reg_rtx(maxmode);
        }
      }
      if (!insn_operand_ok(code, 0, xtarget)) xtarget = gen_reg_rtx(maxmode);
      if (rtx pat = generate_pattern(code, queue_protected_rtx(xtarget, 1), xop0, int_rtx(bitsize), int_rtx(xbitpos))) {
        emit_insn(pat);
        target = xtarget;
        spec_target = xspec_target;
        spec_target_subreg = xspec_target_subreg;
        done = true;
      }
    }
    if (!done) delete_insns_since(last);
  }
  if (!done) target = extract_fixed_bit_field(int_mode, op0, offset, bitsize, bitpos, target, unsigned_p);

  if (target == spec_target) return target;
  if (target == spec_target_subreg) return spec_target;
  if (mode_of(target) != tmode && mode_of(target) != mode) {
    // For a non-integer tmode the bits go into an integer of the same size and are then
    // reinterpreted. A direct conversion would change the number instead, turning an integer into
    // the float of equal value.
    if (!int_class_p(tmode)) {
      target = convert_rtx_to_mode(mode_of_bit_size(mode_bitsize(tmode), MODE_INT, 0), target, unsigned_p);
      return gen_lowpart(tmode, target);
    }
    return convert_rtx_to_mode(tmode, target, unsigned_p);
  }
  return target;
}

rtx extract_fixed_bit_field(machine_mode tmode, rtx op0, int offset, int bitsize, int bitpos, rtx target,
                            int unsigned_p) {
  if (code_of(op0) == REG || code_of(op0) == SUBREG) {
    if (bitsize + bitpos > 32) return extract_split_bit_field(op0, bitsize, bitpos, unsigned_p);
  } else {
    rtx unit = fixed_field_unit(op0, offset, bitpos, bitsize, word_mode);
    if (!unit) return extract_split_bit_field(op0, bitsize, bitpos + 8 * offset, unsigned_p);
    op0 = unit;
  }
  machine_mode mode = mode_of(op0);

  // For 0xABCD with bitpos 4 and bitsize 8 the shift gives 0xABC and the mask 0xBC. If the field
  // reaches the top of the unit, the logical shift has already cleared everything above it and the
  // AND is left out.
  if (unsigned_p) {
    if (bitpos) {
      rtx subtarget = tmode == mode ? shift_subtarget(target) : nullptr;
      op0 = expand_shift(RSHIFT_EXPR, mode, op0, count_tree(bitpos), subtarget, 1);
    }
    if (mode != tmode) op0 = convert_rtx_to_mode(tmode, op0, 1);
    if (int(mode_bitsize(mode)) != bitpos + bitsize)
      return expand_binop(mode_of(op0), and_ops, op0, mask_constant(mode_of(op0), 0, bitsize, 0), target, 1,
                          METHOD_ANY);
    return op0;
  }

  // Signed: the field's top bit shifted to the top of the narrowest mode
  // that holds it, then shifted back arithmetically.
  op0 = put_value_in_reg(mode, op0);
  if (mode != tmode) target = nullptr;
  machine_mode narrow = class_narrowest_mode[MODE_INT];
  while (narrow != VOID && int(mode_bitsize(narrow)) < bitsize + bitpos) narrow = mode_wider(narrow);
  op0 = convert_rtx_to_mode(narrow, op0, 0);
  // For 0xABCD with bitpos 4 and bitsize 8 the narrowest mode has 16 bits: left by 4 gives 0xBCD0,
  // and right by 8 arithmetically gives 0xFFBC, that is -68.
  int bits = int(mode_bitsize(narrow));
  if (bits != bitsize + bitpos)
    op0 = expand_shift(LSHIFT_EXPR, narrow, op0, count_tree(bits - bitsize - bitpos), shift_subtarget(target), 1);
  return expand_shift(RSHIFT_EXPR, narrow, op0, count_tree(bits - bitsize), target, 0);
}

// =====================================================================
// Store-flag values.

// The sign bit of t moved to bit 0 (logical, for a 0/1 value) or spread
// (arithmetic, for 0/-1).
static rtx sign_to_flag(machine_mode mode, rtx t, rtx subtarget, int normalizep) {
  return expand_shift(RSHIFT_EXPR, mode, t, count_tree(int32_t(mode_bitsize(mode)) - 1), subtarget, normalizep != -1);
}

// The flag through the store-flag pattern; null when it declines.
static rtx flag_by_pattern(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsigned_p,
                           int normalizep, bool *folded) {
  machine_mode target_mode = mode_of(target);
  rtx comparison = compare_rtx_values(op0, op1, code, unsigned_p, mode, nullptr);
  if (!comparison) return nullptr;
  if (code_of(comparison) == CONST_INT) {
    *folded = true;
    // A comparison known at compile time needs no insn. A true one takes the form normalizep asks
    // for: 1, -1, or const_true otherwise.
    if (comparison == const_int_0) return const_int_0;
    return normalizep == 1 ? const_int_1 : normalizep == -1 ? const_int_m1 : const_true;
  }
  // compare_rtx_values may return a comparison with another code than the one passed in, so the
  // code is read back before the pattern is looked up.
  code = code_of(comparison);
  int32_t icode = store_flag_code_table[code];
  machine_mode compare_mode = insn_operand_mode(icode, 0);
  rtx subtarget = target;
  if (keep_subexpressions_p() || !insn_operand_ok(icode, 0, subtarget)) subtarget = gen_reg_rtx(compare_mode);
  rtx pattern = generate_pattern(icode, subtarget);
  if (!pattern) return nullptr;
  emit_insn(pattern);
  rtx value = subtarget;
  // Widening comes before normalising, so that the negation or the AND works in the wider mode and
  // its result fills the whole target.
  if (mode_size(target_mode) > mode_size(compare_mode)) {
    convert_move(target, subtarget, mode_bitsize(compare_mode) <= 32 && mode_bitsize(compare_mode) != 1);
    value = target;
    compare_mode = target_mode;
  }
  if (keep_subexpressions_p()) subtarget = nullptr;
  if (normalizep == -1)
    value = expand_unop(compare_mode, neg_ops, value, subtarget, 0);
  else if (normalizep != 0 && normalizep != 1)
    value = expand_bitwise_and(compare_mode, value, const_int_1, subtarget);
  if (target_mode != compare_mode) {
    convert_move(target, value, 0);
    return target;
  }
  return value;
}

// Produces the truth of a comparison as a value without a branch, or null when no sequence was
// found, in which case the caller has to branch. normalizep selects 1 or -1 as the true value;
// with 0 the sequence used decides.
rtx emit_compare_flag(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsigned_p, int normalizep) {
  machine_mode target_mode = mode_of(target);
  rtx last = chain_last_insn();
  op0 = queue_protected_rtx(op0, 0);
  op1 = queue_protected_rtx(op1, 0);
  if (unsigned_p) code = unsigned_condition(code);
  // Swapped operands need the mirrored code: 5 < x turns into x > 5.
  if (swap_commutative_operands_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  if (mode == VOID) mode = mode_of(op0);

  // Comparisons with 1 and -1 as comparisons with 0.
  if (code == LT && op1 == const_int_1)
    op1 = const_int_0, code = LE;
  else if (code == LE && op1 == const_int_m1)
    op1 = const_int_0, code = LT;
  else if (code == GE && op1 == const_int_1)
    op1 = const_int_0, code = GT;
  else if (code == GT && op1 == const_int_m1)
    op1 = const_int_0, code = GE;
  else if (code == GEU && op1 == const_int_1)
    op1 = const_int_0, code = NE;
  else if (code == LTU && op1 == const_int_1)
    op1 = const_int_0, code = EQ;

  // A double word compared with zero: one word or the IOR of both.
  if (mode_bitsize(mode) == 64 && mode_class_of(mode) == MODE_INT && op1 == const_int_0 &&
      !(code_of(op0) == MEM && volatile_flag(op0))) {
    // Both words are zero just when their OR is, and the sign of a double word lies in its high
    // word, so one word-mode comparison settles either case. Volatile memory is kept out, because
    // the first form reads the operand in two halves.
    if (code == EQ || code == NE) {
      rtx both = expand_binop(word_mode, ior_ops, gen_highpart_mode(word_mode, mode, op0), gen_lowpart(word_mode, op0), nullptr,
                              unsigned_p, METHOD_PATTERN_ONLY);
      if (both) return emit_compare_flag(target, code, both, op1, word_mode, unsigned_p, normalizep);
    } else if (code == LT || code == GE) {
      return emit_compare_flag(target, code, gen_highpart_mode(word_mode, mode, op0), op1, word_mode, unsigned_p,
                               normalizep);
    }
  }

  // A sign test: the sign bit shifted down.
  if (op1 == const_int_0 && (code == LT || code == GE) && mode_class_of(mode) == MODE_INT) {
    rtx subtarget = target;
    if (mode_size(target_mode) > mode_size(mode)) {
      // Sign extension carries the sign bit to the top of the wider mode, from where sign_to_flag
      // takes it.
      op0 = convert_rtx_between_modes(target_mode, mode, op0, 0);
      mode = target_mode;
    }
    if (target_mode != mode) subtarget = nullptr;
    // Inverting all bits sets the sign bit exactly for values from 0 up, which turns GE into the
    // test for LT.
    if (code == GE) op0 = expand_unop(mode, one_cmpl_ops, op0, nullptr, 0);
    op0 = sign_to_flag(mode, op0, subtarget, normalizep);
    if (mode != target_mode) op0 = convert_rtx_between_modes(target_mode, mode, op0, 0);
    return op0;
  }

  if (store_flag_code_table[code] != CODE_FOR_nothing) {
    flush_increment_queue();
    flush_pending_stack_adjust();
    // Taken again after the flushes, so that deleting a failed attempt does not also delete the
    // increments and stack adjustments just emitted.
    last = chain_last_insn();
    bool folded = false;
    rtx value = flag_by_pattern(target, code, op0, op1, mode, unsigned_p, normalizep, &folded);
    if (value) return value;
  }
  delete_insns_since(last);

  rtx subtarget = !flag_expensive_optimizations && target_mode == mode ? target : nullptr;
  if (branch_cost > 0 && mode_class_of(mode) == MODE_INT && (code == EQ || code == NE) && op1 != const_int_0) {
    // The XOR, or else the difference, is zero exactly when the operands are equal, which reduces
    // the test to a comparison with zero and one recursive call.
    rtx tem = expand_binop(mode, xor_ops, op0, op1, subtarget, 1, METHOD_NO_LIBCALL);
    if (!tem) tem = expand_binop(mode, sub_ops, op0, op1, subtarget, 1, METHOD_NO_LIBCALL);
    if (tem) tem = emit_compare_flag(target, code, tem, const_int_0, mode, unsigned_p, normalizep);
    if (!tem) delete_insns_since(last);
    return tem;
  }
  if (branch_cost == 0 || mode_class_of(mode) != MODE_INT || op1 != const_int_0 ||
      (code != EQ && code != NE && (branch_cost <= 1 || (code != LE && code != GT))))
    return nullptr;
  if (normalizep == 0) normalizep = 1;

  // The truth in the sign bit.
  rtx tem = nullptr;
  if (code == LE) {
    if (subtarget && rtx_equal_p(subtarget, op0)) subtarget = nullptr;
    // op0 | (op0 - 1) is negative exactly for op0 <= 0: 0 gives -1, and 5 gives 5 | 4 = 5.
    tem = expand_binop(mode, sub_ops, op0, const_int_1, subtarget, 0, METHOD_NO_LIBCALL);
    if (tem) tem = expand_binop(mode, ior_ops, op0, tem, subtarget, 0, METHOD_NO_LIBCALL);
  }
  if (code == GT) {
    if (subtarget && rtx_equal_p(subtarget, op0)) subtarget = nullptr;
    // The sign mask minus op0 is negative exactly for op0 > 0: 5 gives 0 - 5 = -5, while -5 gives
    // -1 + 5 = 4 and 0 gives 0.
    tem = expand_shift(RSHIFT_EXPR, mode, op0, count_tree(int32_t(mode_bitsize(mode)) - 1), subtarget, 0);
    tem = expand_binop(mode, sub_ops, tem, op0, subtarget, 0, METHOD_NO_LIBCALL);
  }
  if (code == EQ || code == NE) {
    // ABS or FFS make a non-zero value positive and leave zero alone.
    if (has_pattern(abs_ops, mode)) {
      tem = expand_unop(mode, abs_ops, op0, subtarget, 1);
    } else if (has_pattern(ffs_ops, mode)) {
      tem = expand_unop(mode, ffs_ops, op0, subtarget, 1);
    } else if (mode_size(mode) < 4) {
      tem = convert_rtx_between_modes(word_mode, mode, queue_protected_rtx(op0, 0), 1);
      mode = word_mode;
    }
    if (tem) {
      // With tem zero or positive, tem - 1 is negative just for zero, which answers EQ, and -tem
      // just for nonzero values, which answers NE. The most negative value, which has no positive
      // counterpart, still comes out right because both operations wrap.
      tem = code == EQ ? expand_binop(mode, sub_ops, tem, const_int_1, subtarget, 0, METHOD_NO_LIBCALL)
                       : expand_unop(mode, neg_ops, tem, subtarget, 0);
    }
    if (!tem && (code == NE || branch_cost > 1)) {
      if (subtarget && rtx_equal_p(subtarget, op0)) subtarget = nullptr;
      // -x | x has its sign bit set for every nonzero x. EQ has to invert that with one more insn,
      // hence the higher branch_cost asked for.
      tem = expand_unop(mode, neg_ops, op0, subtarget, 0);
      tem = expand_binop(mode, ior_ops, tem, op0, subtarget, 0, METHOD_NO_LIBCALL);
      if (tem && code == EQ) tem = expand_unop(mode, one_cmpl_ops, tem, subtarget, 0);
    }
  }
  if (tem) tem = sign_to_flag(mode, tem, subtarget, normalizep);
  if (!tem) {
    delete_insns_since(last);
    return nullptr;
  }
  if (mode_of(tem) != target_mode) {
    convert_move(target, tem, 0);
    tem = target;
  } else if (!subtarget) {
    emit_move_insn(target, tem);
    tem = target;
  }
  return tem;
}

rtx emit_compare_flag_force(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode mode, int unsigned_p,
                            int normalizep) {
  if (rtx tem = emit_compare_flag(target, code, op0, op1, mode, unsigned_p, normalizep)) return tem;
  // target is written before the operands are compared, so a target that occurs in them has to be
  // replaced by a fresh register.
  if (code_of(target) != REG || rtx_mentioned_in_p(target, op0) || rtx_mentioned_in_p(target, op1))
    target = gen_reg_rtx(mode_of(target));
  emit_move_insn(target, const_int_1);
  rtx label = new_code_label();
  compare_rtx_and_jump(op0, op1, code, unsigned_p, mode, nullptr, nullptr, label);
  emit_move_insn(target, const_int_0);
  emit_label(label);
  return target;
}

// =====================================================================
// Word-wise compare-and-jump.

void do_cmp_and_jump(rtx arg1, rtx arg2, rtx_code code, machine_mode mode, rtx label) {
  // Modes outside MODE_INT, and integer modes whose comparison the target supports, need just one
  // compare and jump. The others are compared word by word below.
  if (mode_class_of(mode) != MODE_INT || comparison_supported_p(code, mode, COMPARE_FOR_JUMP)) {
    emit_cmp_and_jump_insns(arg1, arg2, code, nullptr, mode, 0, label);
    return;
  }
  rtx after = new_code_label();
  if (code == EQ || code == NE) {
    if (arg2 != const_int_0 || mode != mode_of(arg1)) report_internal_abort("expmed.c", 4393, "do_cmp_and_jump");
    if (code == EQ)
      jump_if_zero_by_parts(arg1, after, label);
    else
      jump_if_zero_by_parts(arg1, label, after);
    emit_label(after);
    return;
  }
  // Each order comparison as "greater by parts" of the operands in some
  // order, jumping to the label when it holds (or when it fails).
  struct by_parts {
    rtx_code code;
    int unsigned_p;
    bool swap;            // arg2 > arg1 rather than arg1 > arg2
    bool label_if_greater;
  };
  // LTU is arg2 > arg1, hence the swap. LEU holds when arg1 > arg2 fails, so its greater case goes
  // to after, and GE likewise when arg2 > arg1 fails. LE, GTU and GEU have no row and end in the
  // abort below.
  static const by_parts rows[] = {
      {LTU, 1, true, true}, {LEU, 1, false, false}, {LT, 0, true, true}, {GT, 0, false, true}, {GE, 0, true, false},
  };
  const by_parts *row = nullptr;
  for (const by_parts &r : rows)
    if (r.code == code) row = &r;
  if (!row) report_internal_abort("expmed.c", 4416, "do_cmp_and_jump");
  rtx greater = row->label_if_greater ? label : after, not_greater = row->label_if_greater ? after : label;
  if (row->swap)
    jump_by_parts_greater(mode, row->unsigned_p, arg2, arg1, not_greater, greater);
  else
    jump_by_parts_greater(mode, row->unsigned_p, arg1, arg2, not_greater, greater);
  emit_label(after);
}

// =====================================================================
// Trees from RTL values, negation and AND.

tree rtx_to_tree(tree type, rtx x) {
  switch (code_of(x)) {
    case CONST_INT: {
      int32_t value = int_value(x);
      // The high word repeats the sign, except for unsigned types narrower than 32 bits, where a
      // negative CONST_INT still gets a zero high word.
      bool zero_high = (type->unsigned_flag && mode_bitsize(type_mode(type)) < 32) || value >= 0;
      tree t = make_int_cst(uint32_t(value), zero_high ? 0 : -1);
      t->type = type;
      return t;
    }
    case CONST_DOUBLE:
      if (mode_of(x) == VOID) {
        tree t = make_int_cst(uint32_t(const_double_low(x)), const_double_high(x));
        t->type = type;
        return t;
      }
      return make_real_cst(type, const_double_real_value(x));
    case CONST_VECTOR: {
      tree elements = nullptr;
      // Runs from the last element to the first, because tree_list_cons puts each new element in
      // front.
      for (int i = rtx_vec_len(x, 0) - 1; i >= 0; i--)
        elements = tree_list_cons(nullptr, rtx_to_tree(type, rtx_vec_elt(x, 0, i)), elements);
      return make_vector_cst(type, elements);
    }
    case PLUS:
    case MINUS:
    case MULT:
    case ASHIFT: {
      tree_code code = code_of(x) == PLUS    ? PLUS_EXPR
                       : code_of(x) == MINUS ? MINUS_EXPR
                       : code_of(x) == MULT  ? MULT_EXPR
                                             : LSHIFT_EXPR;
      return fold(build(code, type, rtx_to_tree(type, rtx_op(x, 0)), rtx_to_tree(type, rtx_op(x, 1))));
    }
    case NEG:
      return fold(build_unary_expr(NEGATE_EXPR, type, rtx_to_tree(type, rtx_op(x, 0))));
    case LSHIFTRT:
    case ASHIFTRT: {
      // A tree right shift takes its kind from the type of its operand, so the operand is built in
      // the unsigned variant for LSHIFTRT and the signed one for ASHIFTRT, and the result
      // converted to type.
      tree t = code_of(x) == LSHIFTRT ? c_unsigned_variant(type) : c_signed_variant(type);
      return fold(convert_to_type(
          type, build(RSHIFT_EXPR, t, rtx_to_tree(t, rtx_op(x, 0)), rtx_to_tree(type, rtx_op(x, 1)))));
    }
    case DIV:
    case UDIV: {
      tree t = code_of(x) == UDIV              ? c_unsigned_variant(type)
               : type->code == REAL_TYPE       ? type
                                               : c_signed_variant(type);
      return fold(convert_to_type(
          type, build(TRUNC_DIV_EXPR, t, rtx_to_tree(t, rtx_op(x, 0)), rtx_to_tree(t, rtx_op(x, 1)))));
    }
    case SIGN_EXTEND:
    case ZERO_EXTEND: {
      // The operand gets a type of its own narrower mode with the signedness of the extension;
      // converting that to type then extends the same way as the rtx.
      tree t = c_type_for_mode(mode_of(rtx_op(x, 0)), code_of(x) == ZERO_EXTEND);
      return fold(convert_to_type(type, rtx_to_tree(t, rtx_op(x, 0))));
    }
    default: {
      // Any other rtx is wrapped as it is, so the conversion does not fail for codes without a
      // tree counterpart.
      tree t = make_node(RTL_EXPR);
      t->type = type;
      set_exp_rtl_operand(t, 1, x);
      return t;
    }
  }
}

rtx expand_negation(machine_mode mode, rtx x) {
  if (rtx folded = simplify_unary_operation(NEG, mode, x, mode)) return folded;
  return expand_unop(mode, neg_ops, x, nullptr, 0);
}

rtx expand_bitwise_and(machine_mode mode, rtx op0, rtx op1, rtx target) {
  rtx tem = nullptr;
  // Two operands of VOID mode are constants, and their AND can be folded without an insn.
  if (mode_of(op0) == VOID && mode_of(op1) == VOID) tem = simplify_binary_operation(AND, mode, op0, op1);
  if (!tem) tem = expand_binop(mode, and_ops, op0, op1, target, 0, METHOD_ANY);
  if (target && tem != target) {
    emit_move_insn(target, tem);
    return target;
  }
  return tem;
}
