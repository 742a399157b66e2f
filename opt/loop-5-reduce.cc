// Strength reduction of general induction variables, their combination,
// the elimination of basic induction variables and loop reversal.
//
// Before any of this runs for a loop, invariant motion has surveyed it
// (register table, movables, the loop_info_record) and the driver has given
// every insn of the function a luid.  The strength reducer leaves the loop
// with its worthwhile givs computed by additions in registers of their own,
// and every table it made for the loop released or cleared.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "core/flags.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/predict.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

// ---------------------------------------------------------------------
// Small helpers: dumps, constant sums, register use records, substitution.

static void reduce_print_simple(FILE *file, rtx x) {
  int saved = rtx_simple_form;
  rtx_simple_form = 1;
  print_rtx_indented(file, x, 0);
  rtx_simple_form = saved;
}

// b + c, folded when b is a constant or a sum with a constant last term.
// Arithmetic wraps in 32 bits, as the target's does.
static rtx reduce_plus_constant(rtx b, int64_t c) {
  int32_t k = int32_t(uint32_t(uint64_t(c)));
  if (k == 0) return b;
  if (code_of(b) == CONST_INT) return int_rtx(int32_t(uint32_t(int_value(b)) + uint32_t(k)));
  machine_mode mode = mode_of(b) == VOID ? word_mode : mode_of(b);
  if (code_of(b) == PLUS && code_of(rtx_op(b, 1)) == CONST_INT) {
    int32_t sum = int32_t(uint32_t(int_value(rtx_op(b, 1))) + uint32_t(k));
    if (sum == 0) return rtx_op(b, 0);
    return gen_rtx(PLUS, mode, rtx_op(b, 0), int_rtx(sum));
  }
  return gen_rtx(PLUS, mode, b, int_rtx(k));
}


// The uids of a register's first and last mentions, 0 when unknown.
static int reduce_first_use_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->first_insn_uid : 0;
}
static int reduce_last_use_uid(int regno) {
  const reg_info_record *r = reg_info_of(regno);
  return r ? r->last_pattern_uid : 0;
}

// Moves the recorded last use of every old pseudo register in x to insn
// when insn lies beyond it, so that later lifetime tests see the new use.
static void reduce_extend_last_use(rtx x, rtx insn) {
  if (!x || !insn || !insn_has_luid(insn)) return;
  if (code_of(x) == REG) {
    int regno = reg_number(x);
    if (regno < 53 || regno >= regs_before_loop) return;
    reg_info_record *r = reg_info_of(regno);
    if (!r) return;
    if (insn_luid(insn) > reg_last_luid(regno)) r->last_pattern_uid = insn_uid(insn);
    return;
  }
  const char *fmt = rtx_format(code_of(x));
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] == 'e')
      reduce_extend_last_use(rtx_op(x, i), insn);
    else if (fmt[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++) reduce_extend_last_use(rtx_vec_elt(x, i, j), insn);
  }
}

// The single sets of a pattern made for emission: a SEQUENCE of insns or
// one pattern.
template <typename Fn>
static void reduce_for_each_set(rtx seq, Fn fn) {
  if (!seq) return;
  if (code_of(seq) == SEQUENCE) {
    for (int i = 0; i < rtx_vec_len(seq, 0); i++) {
      rtx insn = rtx_vec_elt(seq, 0, i);
      if (!insn_p(insn)) continue;
      if (rtx set = insn_single_set(insn)) fn(set);
    }
  } else if (code_of(seq) == SET) {
    fn(seq);
  } else if (code_of(seq) == PARALLEL && rtx_vec_len(seq, 0) > 0 && code_of(rtx_vec_elt(seq, 0, 0)) == SET) {
    fn(rtx_vec_elt(seq, 0, 0));
  }
}

// Records alias base values for the registers the sequence sets.
static void reduce_record_bases(rtx seq) {
  reduce_for_each_set(seq, [](rtx set) {
    if (code_of(set_dest(set)) == REG) record_base_value(reg_number(set_dest(set)), set_src(set), false);
  });
}

// x with every occurrence of the register `from` replaced by `to`, copying
// the nodes on the way so that shared expressions stay untouched.
static rtx reduce_substitute(rtx x, rtx from, rtx to) {
  if (!x) return x;
  if (x == from || (code_of(x) == REG && code_of(from) == REG && reg_number(x) == reg_number(from))) return to;
  switch (code_of(x)) {
    case REG:
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
    case PC:
    case CC0:
    case SCRATCH:
      return x;
    default:
      break;
  }
  const char *fmt = rtx_format(code_of(x));
  rtx copy = nullptr;
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] != 'e') continue;
    rtx sub = reduce_substitute(rtx_op(x, i), from, to);
    if (sub != rtx_op(x, i)) {
      if (!copy) copy = shallow_copy_rtx(x);
      rtx_op(copy, i) = sub;
    }
  }
  return copy ? copy : x;
}

// ---------------------------------------------------------------------
// Emission of b x m + a.
//
// Each form expands the product and sum as unsigned arithmetic (wrapping,
// as the loop's own arithmetic does) into a sequence ending in a set of
// reg, and records alias base values for what the sequence sets.

rtx build_mult_add_sequence(rtx b, rtx m, rtx a, rtx reg) {
  push_insn_sequence();
  rtx result = expand_multiply_add(b, reg, m, a, mode_of(reg), 1);
  if (result != reg) emit_move_insn(reg, result);
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  return seq;
}

void emit_mult_add_before(cfg_loop *loop, rtx b, rtx m, rtx a, rtx reg, rtx insn) {
  rtx seq = build_mult_add_sequence(b, m, a, reg);
  if (!seq) return;
  reduce_record_bases(seq);
  if (insn) {
    reduce_extend_last_use(b, insn);
    reduce_extend_last_use(m, insn);
    reduce_extend_last_use(a, insn);
  }
  loop_emit_before(loop, insn, seq);
}

void emit_mult_add_in_preheader(cfg_loop *loop, rtx b, rtx m, rtx a, rtx reg) {
  rtx seq = build_mult_add_sequence(b, m, a, reg);
  if (!seq) return;
  reduce_record_bases(seq);
  emit_in_preheader(loop, seq);
}

void emit_mult_add_at_sink(cfg_loop *loop, rtx b, rtx m, rtx a, rtx reg) {
  rtx seq = build_mult_add_sequence(b, m, a, reg);
  if (!seq) return;
  reduce_record_bases(seq);
  if (loop->sink) {
    reduce_extend_last_use(b, loop->sink);
    reduce_extend_last_use(m, loop->sink);
    reduce_extend_last_use(a, loop->sink);
  }
  emit_at_loop_exit(loop, seq);
}

int mult_add_cost(rtx b, rtx m, rtx a, rtx reg) {
  int cost = 0;
  reduce_for_each_set(build_mult_add_sequence(b, m, a, reg),
                      [&cost](rtx set) { cost += rtx_cost_estimate(set_src(set), SET); });
  return cost;
}

int multiply_is_cheap(rtx a, rtx b) {
  if (code_of(a) == CONST_INT) std::swap(a, b);
  if (code_of(a) == CONST_INT) return 1;
  if (code_of(b) != CONST_INT) return 0;
  machine_mode mode = mode_of(a) == VOID ? word_mode : mode_of(a);
  push_insn_sequence();
  expand_mult(mode, a, b, nullptr, 1);
  rtx seq = chain_first_insn();
  pop_insn_sequence();
  int count = 0;
  for (rtx insn = seq; insn; insn = insn_next(insn)) {
    if (++count > 3) return 0;
    if (code_of(insn) != INSN) return 0;
    rtx pattern = insn_pattern(insn);
    rtx set = pattern;
    if (code_of(pattern) == PARALLEL) set = rtx_vec_len(pattern, 0) > 0 ? rtx_vec_elt(pattern, 0, 0) : nullptr;
    if (set && code_of(set) == SET && code_of(set_src(set)) == MULT) return 0;
  }
  return 1;
}

rtx apply_giv_extension(induction_record *v, rtx value) {
  if (!v->ext_dependent) return value;
  if (mode_of(value) == VOID && constant_p(value)) return value;
  return gen_rtx(code_of(v->ext_dependent), mode_of(v->ext_dependent), value);
}

int giv_reduction_benefit(cfg_loop *, biv_class_record *bl, induction_record *v, rtx test_reg) {
  int benefit = v->benefit;
  if (!v->replaceable && !bl->eliminable && reg_user_var_p(v->dest_reg)) benefit -= loop_copy_cost;
  put_mode(test_reg, v->mode);
  int cost = mult_add_cost(bl->increments->add_val, v->mult_val, test_reg, test_reg);
  benefit -= cost * bl->biv_count;
  return benefit;
}

// ---------------------------------------------------------------------
// Combination of givs.
//
// Runs on the givs of one class before any is reduced; it only fills
// `same`, `new_reg`, benefits and lifetimes, and changes no insn.
//
// Two givs of one biv, G1 = b x m1 + a1 and G2 = b x m2 + a2, combine when
// G2 can be computed from G1's register: G2 = k x G1 + (a2 - k x a1), with
// k = m2 / m1 exact.  G1's reduced register always holds b x m1 + a1, so
// the expression is valid wherever G2 is used.

// b - a x k for invariant sums a and b, or null.
static rtx difference_of_sums(rtx a, rtx b, int64_t k) {
  if (k == 0) return b;
  if (k != 1 && code_of(a) != CONST_INT) return nullptr;
  while (code_of(a) == PLUS && code_of(b) == PLUS) {
    rtx ta = rtx_op(a, 0), ra = rtx_op(a, 1);
    if (code_of(ta) == PLUS) std::swap(ta, ra);
    rtx tb = rtx_op(b, 0), rb = rtx_op(b, 1);
    if (code_of(tb) == PLUS) std::swap(tb, rb);
    if (rtx_equal_p(ta, tb)) {
      a = ra, b = rb;
    } else if (code_of(rb) != PLUS && rtx_equal_p(ta, rb)) {
      a = ra, b = tb;
    } else if (code_of(ra) != PLUS && rtx_equal_p(ra, tb)) {
      a = ta, b = rb;
    } else {
      rtx d = difference_of_sums(a, rb, k);
      if (!d) return nullptr;
      return gen_rtx(PLUS, mode_of(b), tb, d);
    }
  }
  if (code_of(a) == PLUS) {
    rtx ra = rtx_op(a, 0), oa = rtx_op(a, 1);
    if (rtx_equal_p(oa, b))
      oa = ra;
    else if (!rtx_equal_p(ra, b))
      return nullptr;
    if (code_of(oa) != CONST_INT) return nullptr;
    return int_rtx(int32_t(uint32_t(0) - uint32_t(int_value(oa)) * uint32_t(uint64_t(k))));
  }
  if (code_of(a) == CONST_INT)
    return reduce_plus_constant(b, int64_t(int32_t(uint32_t(0) - uint32_t(int_value(a)) * uint32_t(uint64_t(k)))));
  if (constant_p(a)) {
    machine_mode mode = mode_of(b) == VOID ? mode_of(a) : mode_of(b);
    if (mode == VOID) return nullptr;
    return simplify_gen_binary(MINUS, mode, b, a);
  }
  if (code_of(b) == PLUS) {
    if (rtx_equal_p(a, rtx_op(b, 0))) return rtx_op(b, 1);
    if (rtx_equal_p(a, rtx_op(b, 1))) return rtx_op(b, 0);
    return nullptr;
  }
  if (rtx_equal_p(a, b)) return const_int_0;
  return nullptr;
}

// G2 in terms of G1's register, or null.
static rtx giv_in_terms_of_giv(induction_record *g1, induction_record *g2) {
  int64_t k;
  if (code_of(g1->mult_val) == CONST_INT && code_of(g2->mult_val) == CONST_INT) {
    int64_t m1 = int_value(g1->mult_val), m2 = int_value(g2->mult_val);
    if (m1 == 0 || m2 % m1 != 0) return nullptr;
    k = m2 / m1;
    // A quotient outside the 32-bit range (only -2^31 / -1) has no exact
    // target value.
    if (k > INT32_MAX || k < INT32_MIN) return nullptr;
  } else if (rtx_equal_p(g1->mult_val, g2->mult_val)) {
    k = 1;
  } else {
    return nullptr;
  }
  rtx d = difference_of_sums(g1->add_val, g2->add_val, k);
  if (!d && k > 1) {
    rtx scaled;
    rtx a1 = g1->add_val;
    machine_mode mode = mode_of(a1) == VOID ? g1->mode : mode_of(a1);
    if (code_of(a1) == MULT && code_of(rtx_op(a1, 1)) == CONST_INT)
      scaled = gen_rtx(MULT, mode, rtx_op(a1, 0),
                       int_rtx(int32_t(uint32_t(int_value(rtx_op(a1, 1))) * uint32_t(uint64_t(k)))));
    else
      scaled = gen_rtx(MULT, mode, a1, int_rtx(int32_t(k)));
    d = difference_of_sums(scaled, g2->add_val, 1);
  }
  if (!d) return nullptr;
  if (k == 0) return d;
  rtx that = k == 1 ? g1->dest_reg : gen_rtx(MULT, g2->mode, g1->dest_reg, int_rtx(int32_t(k)));
  if (code_of(d) == CONST_INT && int_value(d) == 0) return that;
  if (code_of(d) == PLUS && constant_p(rtx_op(d, 1)))
    return gen_rtx(PLUS, g2->mode, gen_rtx(PLUS, g2->mode, that, rtx_op(d, 0)), rtx_op(d, 1));
  return gen_rtx(PLUS, g2->mode, that, d);
}

static rtx givs_combinable(induction_record *g1, induction_record *g2) {
  if (mode_size(g1->mode) < mode_size(g2->mode)) return nullptr;
  rtx e = giv_in_terms_of_giv(g1, g2);
  if (!e) return nullptr;
  rtx r = e;
  if (g1->mode != g2->mode) {
    // Only a register has a low part we can take safely here.
    if (code_of(e) != REG) return nullptr;
    r = gen_lowpart(g2->mode, e);
    if (!r) return nullptr;
  }
  if (e == g1->dest_reg && (g1->giv_kind == 1 || g2->giv_kind == 0)) return r;
  if (g2->giv_kind == 0 && g2->mem && valid_address_for_mode(mode_of(g2->mem), r)) return r;
  return nullptr;
}

namespace {
struct reduce_combine_stat {
  int index;
  int total;
};
}  // namespace

// Combines the givs of a class (see above).  Every giv that is combined
// into another gets `same` and, as `new_reg`, its expression in terms of the
// other's register; the receiving giv's benefit and lifetime grow.  The
// statistics are kept by subtraction and re-sorted after each combination.
void merge_equivalent_givs(loop_register_table *regs, biv_class_record *bl) {
  const int extra_benefit = 3;
  std::vector<induction_record *> givs;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (!v->ignore) givs.push_back(v);
  int n = int(givs.size());
  if (n == 0) return;
  std::vector<rtx> table(size_t(n) * size_t(n), nullptr);
  std::vector<reduce_combine_stat> stats(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    induction_record *g1 = givs[i];
    stats[i].index = i;
    stats[i].total = 0;
    if (g1->giv_kind == 1 && code_of(g1->dest_reg) == REG) {
      int regno = reg_number(g1->dest_reg);
      if (regs && regno < regs->count) {
        rtx user = regs->entries[regno].single_user;
        if (user && user != const_int_0) continue;
      }
    }
    int total = g1->benefit + (g1->no_const_addval ? 1 : 0);
    for (int j = 0; j < n; j++) {
      if (j == i) continue;
      rtx e = givs_combinable(g1, givs[j]);
      if (!e) continue;
      table[size_t(i) * n + j] = e;
      total += givs[j]->benefit + extra_benefit;
    }
    stats[i].total = total;
  }
  auto combined = [](induction_record *g) { return g->combined_count != 0 || g->same != nullptr; };
  for (;;) {
    std::sort(stats.begin(), stats.end(), [](const reduce_combine_stat &x, const reduce_combine_stat &y) {
      if (x.total != y.total) return x.total > y.total;
      return x.index < y.index;
    });
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "Sorted combine statistics:\n");
      for (int k = 0; k < n; k++)
        if (!combined(givs[stats[k].index]))
          std::fprintf(loop_dump_file, " {%d, %d}", insn_uid(givs[stats[k].index]->insn), stats[k].total);
      std::fputc('\n', loop_dump_file);
    }
    bool restart = false;
    for (int k = 0; k < n && !restart; k++) {
      int i = stats[k].index;
      induction_record *g1 = givs[i];
      if (combined(g1)) continue;
      int added = 0;
      for (int j = 0; j < n; j++) {
        induction_record *g2 = givs[j];
        rtx e = table[size_t(i) * n + j];
        if (j == i || !e || combined(g2)) continue;
        g2->new_reg = e;
        g2->same = g1;
        if (g2->giv_kind == 0)
          g2->benefit += loop_reg_address_cost - address_cost_estimate(e, mode_of(g2->mem));
        g1->combined_count++;
        g1->lifetime += g2->lifetime;
        added += g2->benefit;
        if (!g2->replaceable && reg_user_var_p(g2->dest_reg)) added -= loop_copy_cost;
        for (int l = 0; l < n; l++)
          if (table[size_t(stats[l].index) * n + j]) stats[l].total -= g2->benefit + extra_benefit;
        if (loop_dump_file)
          std::fprintf(loop_dump_file, "giv at %d combined with giv at %d; new benefit %d + %d, lifetime %d\n",
                       insn_uid(g2->insn), insn_uid(g1->insn), g1->benefit, added, g1->lifetime);
      }
      if (g1->combined_count) {
        for (int l = 0; l < n; l++)
          if (table[size_t(stats[l].index) * n + i]) stats[l].total -= g1->benefit + extra_benefit;
        g1->benefit += added;
        restart = true;
      }
    }
    if (!restart) break;
  }
}

// ---------------------------------------------------------------------
// Biv elimination.
//
// Runs once the class's givs are known and, for the real replacement, once
// they are reduced: every reduced giv's register then holds b x m + a at
// every point of the loop.  A biv passes when each of its uses is its own
// update, a reduced giv's computation, an address that was replaced, or a
// comparison with a constant that can be made against a reduced pointer
// giv instead (m > 0 keeps the order of the values).  The biv's updates
// stay; they die once nothing reads the biv.

// The address-giv locations of the class being eliminated, for the MEM test
// of eliminate_biv_in_expr (a set, so that a loop of many MEMs stays linear).
static biv_class_record *reduce_location_class;
static std::unordered_set<rtx *> *reduce_location_set;

static bool reduce_address_giv_location_p(biv_class_record *bl, rtx *location) {
  if (bl == reduce_location_class && reduce_location_set) return reduce_location_set->count(location) != 0;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (v->giv_kind == 0 && v->location == location) return true;
  return false;
}

static bool reduce_class_reg_giv_p(cfg_loop *loop, biv_class_record *bl, rtx reg) {
  if (code_of(reg) != REG) return false;
  int regno = reg_number(reg);
  if (reg_iv_kind(loop, regno) != IV_GENERAL) return false;
  induction_record *v = reg_giv_info(loop, regno);
  return v && v->giv_kind == 1 && v->src_reg && reg_number(v->src_reg) == bl->regno;
}

// Whether a biv update adds to the biv (multiplier one) rather than sets it.
static bool reduce_adds_p(const induction_record *u) {
  return u->mult_val == const_int_1 || (code_of(u->mult_val) == CONST_INT && int_value(u->mult_val) == 1);
}

static bool reduce_biv_reg_p(rtx x, biv_class_record *bl) { return code_of(x) == REG && reg_number(x) == bl->regno; }

// Whether every operand of x passes.
static int reduce_eliminate_operands(cfg_loop *loop, rtx x, rtx insn, biv_class_record *bl, int really, rtx where) {
  const char *fmt = rtx_format(code_of(x));
  for (int i = 0; fmt[i]; i++) {
    if (fmt[i] == 'e') {
      if (rtx_op(x, i) && !eliminate_biv_in_expr(loop, rtx_op(x, i), insn, bl, really, where)) return 0;
    } else if (fmt[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++)
        if (!eliminate_biv_in_expr(loop, rtx_vec_elt(x, i, j), insn, bl, really, where)) return 0;
    }
  }
  return 1;
}

int eliminate_biv_in_expr(cfg_loop *loop, rtx x, rtx insn, biv_class_record *bl, int really, rtx where) {
  switch (code_of(x)) {
    case REG:
      return reduce_biv_reg_p(x, bl) ? 0 : 1;
    case CONST_INT:
    case CONST_DOUBLE:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
    case PC:
    case CC0:
      return 1;
    case SET:
      if (reduce_biv_reg_p(set_dest(x), bl) || reduce_class_reg_giv_p(loop, bl, set_dest(x))) return 1;
      return reduce_eliminate_operands(loop, x, insn, bl, really, where);
    case MEM:
      if (reduce_address_giv_location_p(bl, &mem_address(x))) return 1;
      return reduce_eliminate_operands(loop, x, insn, bl, really, where);
    default:
      break;
  }
  if (code_of(x) == COMPARE || rtx_class_of(x) == '<') {
    int biv_op = -1;
    if (reduce_biv_reg_p(rtx_op(x, 0), bl))
      biv_op = 0;
    else if (reduce_biv_reg_p(rtx_op(x, 1), bl))
      biv_op = 1;
    if (biv_op < 0) return reduce_eliminate_operands(loop, x, insn, bl, really, where);
    rtx biv = rtx_op(x, biv_op);
    rtx other = rtx_op(x, 1 - biv_op);
    if (!constant_p(other)) return 0;
    // The compared value must become A x m + a without wrapping: only an
    // integer A whose product stays far inside the address space keeps
    // the order of the comparison.
    if (code_of(other) != CONST_INT) return 0;
    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      if (code_of(v->mult_val) != CONST_INT || int_value(v->mult_val) <= 0) continue;
      int64_t product = int64_t(int_value(other)) * int64_t(int_value(v->mult_val));
      if (product > (int64_t(1) << 30) || product < -(int64_t(1) << 30)) continue;
      rtx a = v->add_val;
      bool pointer_addend = code_of(a) == SYMBOL_REF || code_of(a) == LABEL_REF || code_of(a) == CONST ||
                            (code_of(a) == REG && reg_pointer_p(a));
      if (!pointer_addend || v->ignore || v->maybe_dead || !v->always_computable) continue;
      if (v->mode != mode_of(biv)) continue;
      if (!really) return 1;
      if (!v->new_reg || code_of(v->new_reg) != REG) continue;
      rtx tem = gen_reg_rtx(mode_of(biv));
      emit_mult_add_before(loop, other, v->mult_val, v->add_val, tem, where);
      validate_change(insn, &rtx_op(x, biv_op), v->new_reg, true);
      validate_change(insn, &rtx_op(x, 1 - biv_op), tem, true);
      if (apply_pending_changes()) return 1;
    }
    return 0;
  }
  return reduce_eliminate_operands(loop, x, insn, bl, really, where);
}

int eliminate_biv_uses(cfg_loop *loop, biv_class_record *bl, int really, int threshold, int insn_count) {
  std::unordered_set<rtx *> locations;
  for (induction_record *v = bl->givs; v; v = v->next_iv)
    if (v->giv_kind == 0) locations.insert(v->location);
  biv_class_record *saved_class = reduce_location_class;
  std::unordered_set<rtx *> *saved_set = reduce_location_set;
  reduce_location_class = bl;
  reduce_location_set = &locations;
  int ok = 1;
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
    rtx_code code = code_of(p);
    if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
    if (rtx note = lookup_reg_note(p, REG_LIBCALL, nullptr)) {
      rtx last = note_datum(note);
      rtx set = last ? insn_single_set(last) : nullptr;
      if (set && reduce_class_reg_giv_p(loop, bl, set_dest(set))) {
        p = last;
        continue;
      }
    }
    rtx pattern = insn_pattern(p);
    if (!pattern || !refers_to_regno_range_p(bl->regno, bl->regno + 1, pattern, nullptr)) continue;
    rtx where = threshold < insn_count ? p : nullptr;
    if (!eliminate_biv_in_expr(loop, pattern, p, bl, really, where)) {
      if (loop_dump_file)
        std::fprintf(loop_dump_file, "Cannot eliminate biv %d: biv used in insn %d.\n", bl->regno, insn_uid(p));
      ok = 0;
      break;
    }
  }
  reduce_location_class = saved_class;
  reduce_location_set = saved_set;
  if (!ok) return 0;
  if (loop_dump_file)
    std::fprintf(loop_dump_file, "biv %d %s eliminated.\n", bl->regno, really ? "was" : "can be");
  return 1;
}

int loop_biv_eliminable_p(cfg_loop *loop, biv_class_record *bl, int threshold, int insn_count) {
  int regno = bl->regno;
  bool dead_after = false;
  if (reg_last_luid(regno) < insn_luid(loop->end) && bl->init_insn && insn_has_luid(bl->init_insn) &&
      reg_first_luid(regno) >= insn_luid(bl->init_insn) && bl->init_set &&
      !refers_to_regno_range_p(regno, regno + 1, set_src(bl->init_set), nullptr))
    dead_after = true;
  if (!dead_after) {
    bl->final_value = biv_final_value(loop, bl);
  }
  if (dead_after || bl->final_value) return eliminate_biv_uses(loop, bl, 0, threshold, insn_count);
  if (loop_dump_file) {
    std::fprintf(loop_dump_file, "Cannot eliminate biv %d.\n", regno);
    std::fprintf(loop_dump_file, "First use: insn %d, last use: insn %d.\n", reduce_first_use_uid(regno),
                 reduce_last_use_uid(regno));
  }
  return 0;
}

// ---------------------------------------------------------------------
// Loop reversal.
//
// Runs after the iteration analysis and before any giv is reduced, so that
// the givs are reduced from the reversed biv.  The loop must end in its
// compare-and-branch back to a label inside it.  It leaves either the loop
// unchanged, a REG_NONNEG note on the branch, or a biv that counts down to
// zero with the iteration data of the loop's record rewritten to match.

static void flag_multiply_used_pseudo_set(rtx dest, rtx, void *data) {
  cfg_loop *loop = static_cast<cfg_loop *>(data);
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SUBREG)
    dest = rtx_op(dest, 0);
  if (code_of(dest) != REG || reg_number(dest) < 53) return;
  int regno = reg_number(dest);
  rtx user = regno < regs_before_loop ? loop_reg_single_user(loop, regno) : nullptr;
  if (regno >= regs_before_loop || !user || user == const_int_0) loop->info->reg_table.multi_use_seen = 1;
}

static void reduce_remove_equal_notes(cfg_loop *loop, biv_class_record *bl) {
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
    if (!insn_p(p) || code_of(p) == NOTE) continue;
    rtx set = insn_single_set(p);
    if (set && reduce_class_reg_giv_p(loop, bl, set_dest(set))) continue;
    for (rtx note = insn_reg_notes(p); note;) {
      rtx next = note_next(note);
      if (note_kind(note) == REG_EQUAL && note_datum(note) &&
          refers_to_regno_range_p(bl->regno, bl->regno + 1, note_datum(note), nullptr))
        remove_note(p, note);
      note = next;
    }
  }
}

static void reduce_add_nonneg_note(rtx jump, rtx reg) {
  if (lookup_reg_note(jump, REG_NONNEG, nullptr)) return;
  insn_reg_notes(jump) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_NONNEG), reg, insn_reg_notes(jump));
}

// Whether the biv only counts: no insn of the loop but its update and the
// compare-and-branch at the end mentions it, and those set no register
// that is used elsewhere.
static bool reduce_biv_only_counts(cfg_loop *loop, biv_class_record *bl, rtx update) {
  loop_info_record *info = loop->info;
  if (bl->dest_giv_count != 0 || loop->exit_count != 0 || info->several_exit_targets) return false;
  if (bl->givs) return false;
  rtx last = prev_nonnote_insn(loop->end);
  rtx before_last = last ? prev_nonnote_insn(last) : nullptr;
  for (rtx p = insn_next(loop->start); p && p != loop->end; p = insn_next(p)) {
    if (!insn_p(p) || code_of(p) == NOTE || code_of(p) == CODE_LABEL || code_of(p) == BARRIER) continue;
    if (p == update) continue;
    rtx pattern = insn_pattern(p);
    if (!pattern || !refers_to_regno_range_p(bl->regno, bl->regno + 1, pattern, nullptr)) continue;
    if (p != last && p != before_last) return false;
    walk_pattern_stores(pattern, flag_multiply_used_pseudo_set, loop);
    if (info->reg_table.multi_use_seen) return false;
  }
  for (biv_class_record *c = info->iv_table.class_list; c; c = c->next)
    if (c->init_set && code_of(c->init_set) == SET &&
        refers_to_regno_range_p(bl->regno, bl->regno + 1, set_src(c->init_set), nullptr))
      return false;
  return true;
}

// Reverses a counting loop or notes that a biv counting down stays
// non-negative.  Only loops whose biv does nothing but count are rewritten:
// reversing the order of the iterations is not proven sound for a body
// that reads and writes memory.  See the comments in the body for what
// each step must establish before the loop is changed.
int try_reverse_loop(cfg_loop *loop, int insn_count) {
  (void)insn_count;
  loop_info_record *info = loop->info;
  rtx jump = prev_nonnote_insn(loop->end);
  if (!jump || code_of(jump) != JUMP_INSN || !is_conditional_jump(jump) || !jump_only_transfers_control(jump))
    return 0;
  rtx label = jump_label(jump);
  if (!label || code_of(label) != CODE_LABEL) return 0;
  // The jump must go back into the loop (its label lies between the loop
  // begin note and the jump).
  if (!insn_has_luid(label) || !insn_has_luid(jump) || !insn_has_luid(loop->start) ||
      insn_luid(label) <= insn_luid(loop->start) || insn_luid(label) >= insn_luid(jump))
    return 0;
  rtx earliest = nullptr;
  rtx cond = get_jump_condition(jump, &earliest);
  if (!cond || rtx_class_of(cond) != '<') return 0;
  rtx first;
  int length;
  if (earliest == jump) {
    first = jump, length = 1;
  } else if (earliest && earliest == prev_nonnote_insn(jump)) {
    first = earliest, length = 2;
  } else {
    return 0;
  }
  (void)length;
  rtx before = prev_nonnote_insn(first);
  if (before && before != loop->continue_note && code_of(before) == JUMP_INSN) return 0;
  rtx op0 = rtx_op(cond, 0), op1 = rtx_op(cond, 1);
  if (code_of(op0) != REG) return 0;
  biv_class_record *bl = nullptr;
  for (biv_class_record *c = info->iv_table.class_list; c; c = c->next) {
    if (c->regno != reg_number(op0) || c->biv_count != 1 || !c->increments) continue;
    induction_record *u = c->increments;
    if (u->maybe_multiple || !u->insn || reg_used_between_p(op0, u->insn, first)) continue;
    bl = c;
    break;
  }
  if (!bl) return 0;
  induction_record *u = bl->increments;
  rtx reg = u->dest_reg;
  if (code_of(u->add_val) != CONST_INT || !reduce_adds_p(u) || mode_of(reg) != SI) return 0;
  int32_t step = int_value(u->add_val);
  rtx_code code = code_of(cond);

  // A biv counting down to zero by a step that divides its start.
  if (step < 0 && code_of(op1) == CONST_INT &&
      ((code == GT && int_value(op1) == -1) || (code == NE && int_value(op1) == 0))) {
    int64_t s = -int64_t(step);
    rtx init = bl->initial_value;
    if (init && code_of(init) == CONST_INT && int_value(init) >= 1 && int_value(init) % s == 0) {
      reduce_add_nonneg_note(jump, reg);
      bl->nonneg_noted = 1;
      return 1;
    }
    return 0;
  }
  if (step <= 0) return 0;
  // Only a biv that does nothing but count, updated on every iteration.
  if (!u->always_executed) return 0;
  if (!reduce_biv_only_counts(loop, bl, u->insn)) return 0;
  if (loop_dump_file) std::fprintf(loop_dump_file, "Can reverse loop\n");
  if (code != LT && code != LE) return 0;
  if (is_loop_invariant(loop, op1) != 1) return 0;
  machine_mode vmode = mode_of(op1) == VOID ? mode_of(reg) : mode_of(op1);
  if (mode_bitsize(vmode) != 32) return 0;
  int64_t s = step;
  rtx init = bl->initial_value;
  if (!init) return 0;
  rtx start_value = nullptr, start_insn = nullptr, final_value = nullptr;
  bool nonneg = false;
  rtx_code new_code;
  if (code_of(op1) == CONST_INT && code_of(init) == CONST_INT) {
    // Both bounds known: the trip count is exact.  Count down from the
    // last value of the normalised counter to zero.
    if (code == LE) return 0;  // a constant bound is canonically LT
    int64_t d = int64_t(int_value(op1)) - int64_t(int_value(init));
    if (d <= 0 || d > INT32_MAX) return 0;
    int64_t rounded = (d + s - 1) / s * s;
    if (rounded > INT32_MAX) return 0;
    int64_t start = rounded - s;
    if (start < 0) return 0;
    start_value = int_rtx(int32_t(start));
    start_insn = gen_move_insn(reg, start_value);
    final_value = int_rtx(int32_t(rounded + int_value(init)));
    nonneg = true;
    new_code = GE;
  } else {
    // One bound unknown: the count is V - initial, exact only by steps of
    // one, and positive only because the copy of the exit test before the
    // loop guards it.
    if (s != 1 || !loop->vtop) return 0;
    new_code = NE;
    int32_t adjust = code == LE ? -1 : 0;
    final_value = op1;
    if (code_of(init) == CONST_INT) {
      int32_t offset = int32_t(uint32_t(0) - uint32_t(int_value(init)) - uint32_t(adjust));
      start_insn = make_add3_insn(reg, op1, int_rtx(offset));
      if (!start_insn) return 0;
      start_value = gen_rtx(PLUS, SI, op1, int_rtx(offset));
      if (code == LE) final_value = reduce_plus_constant(op1, s);
    } else {
      if (adjust != 0) return 0;
      if (code_of(op1) != REG) return 0;
      start_insn = make_sub3_insn(reg, op1, init);
      if (!start_insn) return 0;
      start_value = gen_rtx(MINUS, SI, op1, init);
    }
  }

  // From here on the loop is changed.
  emit_in_preheader(loop, start_insn);
  push_insn_sequence();
  expand_increment_by(reg, int_rtx(int32_t(-s)));
  rtx seq = pending_insns_as_sequence();
  pop_insn_sequence();
  rtx old_update = u->insn;
  rtx new_update = loop_emit_before(loop, old_update, seq);
  // The update is the last new insn that sets the biv.
  for (rtx p = new_update; p && p != old_update; p = insn_next(p)) {
    rtx set = insn_p(p) ? insn_single_set(p) : nullptr;
    if (set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == bl->regno) u->insn = p;
  }
  delete_insn(old_update);
  new_update = u->insn;
  u->add_val = int_rtx(int32_t(-s));
  u->location = nullptr;
  if (new_update && code_of(new_update) == INSN) {
    rtx set = insn_single_set(new_update);
    if (set && code_of(set_src(set)) == PLUS && code_of(rtx_op(set_src(set), 1)) == CONST_INT)
      u->location = &rtx_op(set_src(set), 1);
  }
  bl->initial_value = start_value;
  info->iter_initial_value = reg;
  info->iter_initial_equiv = reg;
  info->iter_final_value = const_int_0;
  info->iter_final_equiv = const_int_0;
  info->iter_compare_value = const_int_0;
  info->iter_step = int_rtx(int32_t(-s));
  info->iter_compare_code = new_code;
  label_uses(label)++;

  bool needs_exit_value = true;
  if (bl->init_insn && reduce_last_use_uid(bl->regno) == insn_uid(first) &&
      reduce_first_use_uid(bl->regno) == insn_uid(bl->init_insn)) {
    const reg_info_record *r = reg_info_of(bl->regno);
    if (r && r->last_mention_uid == insn_uid(first)) needs_exit_value = false;
  }
  if (needs_exit_value) emit_at_loop_exit(loop, gen_move_insn(reg, final_value));

  if (first != jump) delete_insn(first);
  delete_insn(jump);
  push_insn_sequence();
  emit_cmp_and_jump_insns(reg, const_int_0, new_code, nullptr, mode_of(reg), 0, label);
  seq = pending_insns_as_sequence();
  pop_insn_sequence();
  loop_emit_before(loop, loop->end, seq);
  rtx new_jump = prev_nonnote_insn(loop->end);
  if (new_jump && code_of(new_jump) == JUMP_INSN) {
    jump_label(new_jump) = label;
    if (nonneg) {
      reduce_add_nonneg_note(new_jump, reg);
      bl->nonneg_noted = 1;
    }
  }
  reduce_remove_equal_notes(loop, bl);
  bl->reversed = 1;
  if (loop_dump_file) {
    std::fprintf(loop_dump_file, "Reversed loop");
    std::fprintf(loop_dump_file, bl->nonneg_noted ? " and added reg_nonneg\n" : "\n");
  }
  return 1;
}

// ---------------------------------------------------------------------
// Strength reduction.
//
// Runs for each loop after invariant motion, with the luids of the pass
// and the loop's register table in place.  It leaves the iv table and the
// register map empty and the classes released.

void emit_prefetches(cfg_loop *) {}

// The tables kept from loop to loop: the iv table and the register map have
// regs_before_loop entries, but only the entries of registers the loop
// touches are ever set, and those are cleared again when the loop is done,
// so that the work per loop stays proportional to the loop.
static reg_iv_entry *reduce_iv_entries;
static int reduce_iv_capacity;
static rtx *reduce_reg_map;
static int reduce_map_capacity;

static void reduce_ensure_tables(int count) {
  if (count > reduce_iv_capacity) {
    std::free(reduce_iv_entries);
    reduce_iv_capacity = std::max(count, reduce_iv_capacity * 2);
    reduce_iv_entries = static_cast<reg_iv_entry *>(xcalloc(size_t(reduce_iv_capacity), sizeof(reg_iv_entry)));
  }
  if (count > reduce_map_capacity) {
    std::free(reduce_reg_map);
    reduce_map_capacity = std::max(count, reduce_map_capacity * 2);
    reduce_reg_map = static_cast<rtx *>(xcalloc(size_t(reduce_map_capacity), sizeof(rtx)));
  }
}

static void reduce_clear_entry(int regno) {
  if (regno >= 0 && regno < reduce_iv_capacity) reduce_iv_entries[regno] = reg_iv_entry{};
  if (regno >= 0 && regno < reduce_map_capacity) reduce_reg_map[regno] = nullptr;
}

static void reduce_clear_store(rtx dest, rtx, void *) {
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == SIGN_EXTRACT || code_of(dest) == ZERO_EXTRACT ||
         code_of(dest) == SUBREG)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG) reduce_clear_entry(reg_number(dest));
}

// Releases the classes and clears every table entry the loop set: the
// entries of the registers the loop stores, of its bivs and of its givs.
static void reduce_release_tables(cfg_loop *loop) {
  loop_info_record *info = loop->info;
  for (rtx p = loop->start; p && p != loop->end; p = insn_next(p))
    if (insn_p(p) && code_of(p) != NOTE && code_of(p) != CODE_LABEL && code_of(p) != BARRIER && insn_pattern(p))
      walk_pattern_stores(insn_pattern(p), reduce_clear_store, nullptr);
  for (biv_class_record *bl = info->iv_table.class_list; bl; bl = bl->next) {
    reduce_clear_entry(bl->regno);
    for (induction_record *v = bl->givs; v; v = v->next_iv)
      if (v->dest_reg && code_of(v->dest_reg) == REG) reduce_clear_entry(reg_number(v->dest_reg));
  }
  free_loop_iv_classes(loop);
  info->iv_table.entries = nullptr;
  info->iv_table.count = 0;
  info->iv_table.address_placeholder = nullptr;
}

static void mark_dead_givs(biv_class_record *bl) {
  std::unordered_set<int> giv_insn_uids;
  for (induction_record *v = bl->givs; v; v = v->next_iv) giv_insn_uids.insert(insn_uid(v->insn));
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (v->giv_kind != 1 || v->ignore || (v->same && v->same->ignore)) continue;
    if (code_of(v->dest_reg) != REG) continue;
    int regno = reg_number(v->dest_reg);
    if (reduce_first_use_uid(regno) != insn_uid(v->insn)) continue;
    if (giv_insn_uids.count(reduce_last_use_uid(regno))) v->maybe_dead = 1;
  }
}

static void reduce_givs(cfg_loop *loop, biv_class_record *bl) {
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (v->ignore || v->same) continue;
    if (!v->new_reg) v->new_reg = gen_reg_rtx(v->mode);
    for (induction_record *u = bl->increments; u; u = u->next_iv) {
      if (reduce_adds_p(u))
        emit_mult_add_before(loop, u->add_val, v->mult_val, v->new_reg, v->new_reg, u->insn);
      else
        emit_mult_add_before(loop, u->add_val, v->mult_val, v->add_val, v->new_reg, u->insn);
    }
    emit_mult_add_in_preheader(loop, apply_giv_extension(v, bl->initial_value), v->mult_val, v->add_val,
                               v->new_reg);
  }
}

static unsigned reduce_pointer_alignment(rtx reg) {
  emit_status *es = current_emit_status;
  int regno = reg_number(reg);
  if (!es || !es->reg_pointer_align || regno >= es->reg_array_length) return 0;
  return es->reg_pointer_align[regno];
}

static void reduce_mark_new_reg_pointer(cfg_loop *loop, biv_class_record *bl, induction_record *v) {
  rtx r = v->new_reg;
  if (!r || code_of(r) != REG) return;
  rtx biv = bl->increments ? bl->increments->dest_reg : nullptr;
  rtx a = v->add_val, m = v->mult_val;
  (void)loop;
  if (v->giv_kind == 1 && code_of(v->dest_reg) == REG && reg_pointer_p(v->dest_reg)) {
    mark_reg_pointer(r, reduce_pointer_alignment(v->dest_reg));
  } else if (biv && reg_pointer_p(biv)) {
    unsigned align = reduce_pointer_alignment(biv);
    if (!(align && code_of(a) == CONST_INT && int_value(a) % int32_t(align / 8 ? align / 8 : 1) == 0)) align = 0;
    mark_reg_pointer(r, align);
  } else if (code_of(a) == REG && reg_pointer_p(a)) {
    unsigned align = reduce_pointer_alignment(a);
    if (!(align && code_of(m) == CONST_INT && int_value(m) % int32_t(align / 8 ? align / 8 : 1) == 0)) align = 0;
    mark_reg_pointer(r, align);
  } else if (v->giv_kind == 0) {
    mark_reg_pointer(r, 0);
  }
}

static void rewrite_reduced_givs(cfg_loop *loop, biv_class_record *bl, bool *map_used) {
  for (induction_record *v = bl->givs; v; v = v->next_iv) {
    if (v->same && v->same->ignore) v->ignore = 1;
    if (v->ignore) continue;
    if (v->same) v->new_reg = reduce_substitute(v->new_reg, v->same->dest_reg, v->same->new_reg);
    reduce_mark_new_reg_pointer(loop, bl, v);
    if (v->giv_kind == 0) {
      if (!validate_change(v->insn, v->location, v->new_reg, false)) {
        // The address cannot take the register: the giv stays as it was,
        // and so must the biv.
        v->ignore = 1;
        bl->all_reduced = 0;
        continue;
      }
    } else if (v->replaceable && code_of(v->dest_reg) == REG && reg_number(v->dest_reg) < regs_before_loop) {
      reduce_reg_map[reg_number(v->dest_reg)] = v->new_reg;
      *map_used = true;
    } else {
      loop_emit_after(loop, v->insn, gen_move_insn(v->dest_reg, v->new_reg));
    }
    if (v->giv_kind == 1) {
      if (bl->reversed && !v->replaceable)
        emit_mult_add_at_sink(loop, apply_giv_extension(v, bl->initial_value), v->mult_val, v->add_val,
                              v->dest_reg);
      else if (v->final_value)
        emit_after_or_before_loop(loop, gen_move_insn(v->dest_reg, v->final_value));
    }
    if (loop_dump_file) {
      std::fprintf(loop_dump_file, "giv at %d reduced to ", insn_uid(v->insn));
      reduce_print_simple(loop_dump_file, v->new_reg);
      std::fputc('\n', loop_dump_file);
    }
  }
}

static int reduce_nonfixed_hard_regs() {
  int count = 0;
  for (int i = 0; i < 53; i++)
    if (!hard_reg_is_fixed[i]) count++;
  return count;
}

// Runs the strength reduction of one loop (after invariant motion): finds
// its bivs and givs, reverses it when it only counts, reduces and combines
// the worthwhile givs, eliminates the bivs whose uses all go, rewrites the
// loop through the register map of replaced givs, and hands the loop on to
// unrolling, the decrement-and-branch conversion and the iteration-count
// prediction.  On return the iv table and the register map hold no entry
// for this loop and the class records are released.
void reduce_loop_strength(cfg_loop *loop, int flags) {
  loop_info_record *info = loop->info;
  int hard = reduce_nonfixed_hard_regs();
  int threshold = info->call_present ? hard + 3 : 2 * hard + 6;
  rtx test_reg = gen_raw_REG(word_mode, first_expansion_pseudo);
  int insn_count = loop_insn_count(loop);

  reduce_ensure_tables(regs_before_loop);
  info->iv_table.entries = reduce_iv_entries;
  info->iv_table.count = regs_before_loop;
  info->iv_table.class_list = nullptr;
  info->iv_table.address_placeholder = gen_reg_rtx(SI);

  find_basic_ivs(loop);
  if (!info->iv_table.class_list) {
    if (flags & LOOP_UNROLL) unroll_loop(loop, insn_count, 0);
    reduce_release_tables(loop);
    return;
  }
  find_biv_initial_values(loop);
  check_biv_initial_values(loop);
  find_general_ivs(loop);
  loop_iterations(loop);
  if (flags & LOOP_PREFETCH) emit_prefetches(loop);
  check_giv_final_values(loop);
  try_reverse_loop(loop, insn_count);

  bool map_used = false;
  for (biv_class_record *bl = info->iv_table.class_list; bl; bl = bl->next) {
    bl->eliminable = loop_biv_eliminable_p(loop, bl, threshold, insn_count) ? 1 : 0;
    bl->all_reduced = 1;
    check_ext_dependent_givs(bl, info);
    merge_equivalent_givs(&info->reg_table, bl);

    for (induction_record *v = bl->givs; v; v = v->next_iv) {
      if (v->ignore || v->same) continue;
      int benefit = giv_reduction_benefit(loop, bl, v, test_reg);
      // The product in 64 bits: a large lifetime must not wrap to a small
      // or negative figure.
      int64_t product = int64_t(threshold) * int64_t(v->lifetime) * int64_t(benefit);
      if (!flag_reduce_all_givs && product < insn_count && !bl->reversed) {
        if (loop_dump_file)
          std::fprintf(loop_dump_file, "giv of insn %d not worth while, %d vs %d.\n", insn_uid(v->insn),
                       int(product), insn_count);
        v->ignore = 1;
        bl->all_reduced = 0;
        continue;
      }
      for (induction_record *u = bl->increments; u; u = u->next_iv) {
        if (!reduce_adds_p(u)) continue;
        if (!multiply_is_cheap(u->add_val, v->mult_val)) {
          if (loop_dump_file)
            std::fprintf(loop_dump_file, "giv of insn %d: would need a multiply.\n", insn_uid(v->insn));
          v->ignore = 1;
          bl->all_reduced = 0;
          break;
        }
      }
    }

    mark_dead_givs(bl);
    reduce_givs(loop, bl);
    rewrite_reduced_givs(loop, bl, &map_used);

    for (induction_record *v = bl->givs; v; v = v->next_iv)
      if (!v->maybe_dead && v->same) v->same->maybe_dead = 0;

    rtx biv = bl->increments ? bl->increments->dest_reg : nullptr;
    if (bl->eliminable && bl->all_reduced && eliminate_biv_uses(loop, bl, 1, threshold, insn_count)) {
      if (bl->final_value && !bl->reversed && biv)
        emit_after_or_before_loop(loop, gen_move_insn(biv, bl->final_value));
      if (loop_dump_file) std::fprintf(loop_dump_file, "Reg %d: biv eliminated\n", bl->regno);
    } else if (bl->final_value && !bl->reversed && biv) {
      emit_at_loop_exit(loop, gen_move_insn(biv, bl->final_value));
    }
  }

  if (map_used) {
    for (rtx p = loop->start; p && p != loop->end; p = insn_next(p)) {
      rtx_code code = code_of(p);
      if (code != INSN && code != JUMP_INSN && code != CALL_INSN) continue;
      insn_pattern(p) = replace_regs(insn_pattern(p), reduce_reg_map, regs_before_loop, false);
      if (insn_reg_notes(p)) insn_reg_notes(p) = replace_regs(insn_reg_notes(p), reduce_reg_map, regs_before_loop, false);
      insn_icode(p) = -1;
    }
  }

  uint32_t n = info->iteration_count;
  int64_t c = std::max<int64_t>(0, int64_t(n) * (int64_t(insn_count) - 2) - 1);
  if ((flags & LOOP_UNROLL) || (!(flags & LOOP_FIRST_RUN) && n != 0 && c <= insn_count))
    unroll_loop(loop, insn_count, 1);

  if (tune_mask_p(tune_use_loop_insn) && (flags & LOOP_MAIN_RUN) && flag_branch_count_reg) doloop_try_loop(loop);

  if ((flags & LOOP_MAIN_RUN) && info->unroll_factor) {
    uint32_t k = info->iteration_count / info->unroll_factor;
    if (k > 1) {
      rtx jump = prev_nonnote_insn(loop->end);
      if (jump && code_of(jump) == JUMP_INSN && is_conditional_jump(jump))
        predict_insn(jump, PRED_LOOP_ITERATIONS, int(10000 - 10000 / k));
    }
  }

  if (loop_dump_file) std::fputc('\n', loop_dump_file);
  reduce_release_tables(loop);
}
