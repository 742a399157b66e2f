// Every returnable insn pattern is reachable: a body built from the
// pattern's own shape, with operands its predicates accept, under some
// setting where its condition holds, is recognised as that code or a
// lower one; a form without its trailing clobbers gives its code and count
// with a counter, and the clobbers added back give the full pattern.  No
// setting ever gives a code of a pattern this compiler never returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386-recog.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

// How the builder chooses operands: the mode of an operand the shape
// leaves open, and which kind of operand it prefers.
struct choice {
  machine_mode open_mode;
  bool use_context;        // an open operand takes the mode of its operation first
  int preference;          // 0 registers, 1 memory, 2 constants, 3 and 4 alternate, 5 hard registers, 6 one memory
  int start;               // where the lists of operator codes and constants begin
  machine_mode flags_mode; // of a flags register or compare the shape leaves open
};

class Builder {
 public:
  Builder(const shape_node *nodes, choice c) : nodes_(nodes), c_(c) {}
  // Which choices the last build consulted: the others need no tries.
  bool used_flags_mode = false;
  bool used_context = false;
  bool used_open = false;
  bool used_preference = false;
  bool used_start = false;

  rtx build(int node, machine_mode context) {
    const shape_node &n = nodes_[node];
    machine_mode mode = n.mode == shape_any_mode ? VOID : machine_mode(n.mode);
    switch (n.kind) {
      case SHAPE_OPERAND:
        if (mode == VOID && context != VOID) used_context = true;
        if (mode == VOID && (context == VOID || !c_.use_context)) used_open = true;
        return operand(n, mode == VOID ? (context == VOID || !c_.use_context ? c_.open_mode : context) : mode);
      case SHAPE_DUP:
        return stored_[n.opno];
      case SHAPE_OPERATOR:
        return op(node, mode, context);
      case SHAPE_RTX:
        return expression(node, mode, context);
      default:
        return nullptr;
    }
  }

 private:
  const shape_node *nodes_;
  choice c_;
  rtx stored_[max_recog_operands] = {};

  rtx expression(int node, machine_mode mode, machine_mode context) {
    const shape_node &n = nodes_[node];
    rtx_code code = rtx_code(n.code);
    const char *format = rtx_format(code);
    int kid = node + 1;
    if (mode == VOID && (code == COMPARE || (code == REG && nodes_[kid].value == 17))) {
      mode = c_.flags_mode;
      used_flags_mode = true;
    }
    switch (code) {
      case REG:
        return gen_rtx_REG(mode, nodes_[kid].value);
      case CONST_INT:
        return gen_rtx_CONST_INT(VOID, nodes_[kid].value);
      case PC:
        return pc_expr;
      case SCRATCH:
        return gen_rtx_fmt_0(SCRATCH, mode);
      default:
        break;
    }
    rtx x = new_rtx(code);
    put_mode(x, mode);
    // Operands inside an operation of a mode take that mode; a compare or
    // a condition passes its context on.
    machine_mode inner = mode != VOID && mode_class_of(mode) != MODE_CC ? mode : context;
    if (code == SET) inner = VOID;
    for (int i = 0; i < n.kid_count; i++) {
      const shape_node &k = nodes_[kid];
      switch (k.kind) {
        case SHAPE_SKIP:
          break;
        case SHAPE_INT:
          if (format[i] == 'w') rtx_wint(x, i) = k.value;
          else rtx_int(x, i) = k.value;
          break;
        case SHAPE_VECTOR: {
          rtvec v = k.kid_count ? new_rtvec(k.kid_count) : nullptr;
          int element = kid + 1;
          for (int e = 0; e < k.kid_count; e++) {
            rtvec_elt(v, e) = build(element, code == PARALLEL || code == UNSPEC || code == UNSPEC_VOLATILE ? VOID : inner);
            element = nodes_[element].next;
          }
          rtx_vec(x, i) = v;
          break;
        }
        default:
          rtx_op(x, i) = build(kid, code == SET && i == 1 ? set_source_context(x) : inner);
          break;
      }
      kid = k.next;
    }
    return x;
  }

  // The source of a SET takes the mode of its destination.
  static machine_mode set_source_context(rtx set) {
    rtx dest = rtx_op(set, 0);
    if (!dest) return VOID;
    if (code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT)
      return rtx_op(dest, 0) ? mode_of(rtx_op(dest, 0)) : VOID;
    machine_mode m = mode_of(dest);
    return mode_class_of(m) == MODE_CC ? VOID : m;
  }

  rtx op(int node, machine_mode mode, machine_mode context) {
    const shape_node &n = nodes_[node];
    std::vector<rtx> kids;
    machine_mode inner = mode != VOID && mode_class_of(mode) != MODE_CC ? mode : context;
    int kid = node + 1;
    for (int i = 0; i < n.kid_count; i++) {
      kids.push_back(build(kid, inner));
      if (!kids.back()) return stored_[n.opno] = nullptr;
      kid = nodes_[kid].next;
    }
    used_start = true;
    static const rtx_code two_operand_codes[] = {EQ,  NE,   LTU,  GTU, GEU,       LEU,     LT,   GT,   LE,   GE,
                                                 UNORDERED, ORDERED, UNEQ, UNLT, UNLE, UNGT, UNGE, LTGT, PLUS,
                                                 MULT, MINUS, DIV, AND, IOR, XOR, ASHIFT};
    const int count = sizeof two_operand_codes / sizeof two_operand_codes[0];
    for (int j = 0; j < count; j++) {
      rtx_code code = two_operand_codes[(j + c_.start) % count];
      if (rtx_length(code) != n.kid_count) continue;
      rtx x = new_rtx(code);
      put_mode(x, mode);
      for (int i = 0; i < n.kid_count; i++) rtx_op(x, i) = kids[i];
      if (n.predicate(x, mode)) return stored_[n.opno] = x;
    }
    return stored_[n.opno] = nullptr;
  }

  rtx operand(const shape_node &n, machine_mode mode) {
    if (n.predicate == pred_scratch) return stored_[n.opno] = gen_rtx_fmt_0(SCRATCH, mode);
    rtx pseudo = gen_raw_REG(mode, 100 + n.opno);
    rtx hard = gen_raw_REG(mode, float_mode_p(mode) ? 8 : 0);
    rtx memory = gen_rtx_MEM(mode, gen_raw_REG(SI, c_.preference == 6 ? 120 : 120 + n.opno));
    rtx push = gen_rtx_MEM(mode, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg));
    rtx rounded_push = gen_rtx_MEM(
        mode, gen_rtx_fmt_ee(PRE_MODIFY, SI, stack_pointer_reg, plus(stack_pointer_reg, gen_rtx_CONST_INT(VOID, -2))));
    rtx zero = mode == VOID || mode_class_of(mode) == MODE_INT ? const_int_0 : mode_constants[0][mode];
    std::vector<rtx> constants = {const_int_1, gen_rtx_CONST_INT(VOID, 31), gen_rtx_CONST_INT(VOID, 3),
                                  gen_rtx_CONST_INT(VOID, 8), const_int_m1};
    if (zero) constants.insert(constants.begin(), zero);
    std::rotate(constants.begin(), constants.begin() + (c_.start / 3) % constants.size(), constants.end());
    std::vector<rtx> order;
    int p = c_.preference;
    if (p == 3) p = n.opno % 2;
    if (p == 4) p = 1 - n.opno % 2;
    if (p == 0) order = {pseudo, memory};
    if (p == 1 || p == 6) order = {memory, pseudo};
    if (p == 5) order = {hard, memory};
    if (p == 2) order = constants;
    order.insert(order.end(), {pseudo, memory, push, rounded_push, hard, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")});
    order.insert(order.end(), constants.begin(), constants.end());
    used_preference = true;
    if (!n.predicate) return stored_[n.opno] = order[0];
    for (rtx x : order) {
      if (!n.predicate(x, mode)) continue;
      if (std::find(constants.begin(), constants.end(), x) != constants.end()) used_start = true;
      return stored_[n.opno] = x;
    }
    return stored_[n.opno] = nullptr;
  }
};

bool contains_null(rtx x) {
  if (!x) return true;
  const char *format = rtx_format(code_of(x));
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e' && contains_null(rtx_op(x, i))) return true;
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtvec_len(rtx_vec(x, i)); j++)
        if (contains_null(rtvec_elt(rtx_vec(x, i), j))) return true;
  }
  return false;
}

// Whether the body gives the candidate's code or a lower one; for a form
// without its clobbers, the count, and the full pattern once they are
// added back.
bool check(rtx body, const recog_candidate &c, const std::set<int> &returnable) {
  int count = -1;
  int got = recognize_insn_pattern(body, nullptr, &count);
  if (got < 0 || got > c.insn_code) return false;
  EXPECT_TRUE(returnable.count(got)) << got;
  if (got != c.insn_code) return true;
  EXPECT_EQ(count, c.missing_clobbers ? c.missing_clobbers : -1) << insn_name_of_code(got);
  if (c.missing_clobbers) {
    bool one = code_of(body) != PARALLEL;
    int old = one ? 1 : rtx_vec_len(body, 0);
    rtvec v = new_rtvec(old + count);
    for (int i = 0; i < old; i++) rtvec_elt(v, i) = one ? body : rtx_vec_elt(body, 0, i);
    rtx full = gen_rtx_fmt_E(PARALLEL, VOID, v);
    add_clobbers(full, got);
    EXPECT_EQ(recognize_insn_pattern(full, nullptr, nullptr), got) << insn_name_of_code(got);
  }
  return true;
}

class RecogCoverage : public TargetTest {
 protected:
  void TearDown() override {
    reload_done = 0;
    reload_running = 0;
    TargetTest::TearDown();
  }
};

TEST_F(RecogCoverage, EveryReturnablePatternIsReachable) {
  const std::vector<std::vector<std::string>> settings = {
      {},
      {"-march=pentiumpro"},
      {"-march=pentiumpro", "-Os"},
      {"-mcpu=k6"},
      {"-Os"},
      {"-mcpu=i386"},
      {"-mcpu=i486"},
      {"-march=pentium4", "-mfpmath=sse"},
      {"-march=pentium4", "-mfpmath=sse,387"},
      {"-march=pentium3", "-mfpmath=sse"},
      {"-march=pentium3", "-mfpmath=sse,387", "-mno-80387"},
      {"-march=pentium4", "-mfpmath=sse", "-mno-80387"},
      {"-march=athlon"},
      {"-funsafe-math-optimizations"},
      {"-funsafe-math-optimizations", "-mno-ieee-fp"},
      {"-mno-ieee-fp", "-march=pentium4", "-mfpmath=sse"},
      {"-march=pentiumpro", "-mno-ieee-fp"},
  };
  const machine_mode open_modes[] = {SI, DF, SF, QI, HI, XF, DI, TF};
  std::set<int> returnable;
  for (int ci = 0; ci < insn_candidate_count; ci++) returnable.insert(insn_matcher.candidates[ci].insn_code);
  EXPECT_EQ(returnable.size(), 651u);
  std::vector<bool> reached(insn_candidate_count, false);
  for (const auto &options : settings) {
    run(options);
    diagnostics_to_stderr();
    for (int reload_state = 0; reload_state < 3; reload_state++) {
      reload_done = reload_state == 1;
      reload_running = reload_state == 2;
      for (int ci = 0; ci < insn_candidate_count; ci++) {
        if (reached[ci]) continue;
        const recog_candidate &c = insn_matcher.candidates[ci];
        const machine_mode flags_modes[] = {CC, CCNO, CCGOC, CCZ, CCGC, CCFP, CCFPU};
        // Each choice is varied only while the builds consult it.
        for (machine_mode open : open_modes) {
          bool open_used = false;
          for (bool use_context : {true, false}) {
            bool context_used = false;
            for (int preference = 0; preference < 7 && !reached[ci]; preference++) {
              bool preference_used = false;
              for (int start = 0; start < 27 && !reached[ci]; start += 3) {
                bool start_used = false;
                for (machine_mode flags : flags_modes) {
                  Builder b(insn_matcher.nodes, {open, use_context, preference, start, flags});
                  rtx body = b.build(c.shape, VOID);
                  open_used |= b.used_open;
                  context_used |= b.used_context;
                  preference_used |= b.used_preference;
                  start_used |= b.used_start;
                  if (!contains_null(body)) reached[ci] = check(body, c, returnable);
                  if (reached[ci] || !b.used_flags_mode) break;
                }
                if (!start_used) break;
              }
              if (!preference_used) break;
            }
            if (reached[ci] || !context_used) break;
          }
          if (reached[ci] || !open_used) break;
        }
      }
    }
  }
  reload_done = reload_running = 0;
  std::string missing;
  for (int ci = 0; ci < insn_candidate_count; ci++) {
    if (reached[ci]) continue;
    const recog_candidate &c = insn_matcher.candidates[ci];
    missing += std::string(" ") + std::to_string(c.insn_code) + (c.missing_clobbers ? "-" : "") + " " +
               insn_name_of_code(c.insn_code) + "\n";
  }
  EXPECT_EQ(missing, "");
}

// Each candidate's own matching function answers and stores what walking
// its shape's nodes does, on a body built from every shape (most fail at
// some node, some match).
TEST_F(RecogCoverage, CandidateFunctionsMatchAsTheirShapes) {
  run({});
  diagnostics_to_stderr();
  rtx sentinel = gen_rtx_fmt_E(PARALLEL, VOID, new_rtvec(0));
  int matched = 0;
  for (int bi = 0; bi < insn_candidate_count; bi++) {
    for (machine_mode open : {SI, DF}) {
      Builder b(insn_matcher.nodes, {open, true, 0, 0, CC});
      rtx body = b.build(insn_matcher.candidates[bi].shape, VOID);
      for (int ci = 0; ci < insn_candidate_count; ci++) {
        const recog_candidate &c = insn_matcher.candidates[ci];
        for (rtx &op : recog_operands.operand) op = sentinel;
        bool walked = match_shape(insn_matcher.nodes, c.shape, body);
        rtx stored[max_recog_operands];
        std::copy(std::begin(recog_operands.operand), std::end(recog_operands.operand), stored);
        for (rtx &op : recog_operands.operand) op = sentinel;
        ASSERT_EQ(c.match(body), walked) << ci << " on the body of " << bi;
        for (int i = 0; i < max_recog_operands; i++) ASSERT_EQ(recog_operands.operand[i], stored[i]) << ci << " " << i;
        matched += walked;
      }
    }
  }
  EXPECT_GT(matched, insn_candidate_count);
  // Only asm extraction leaves slots past the recognisers' reach full.
  recog_operands = recog_operand_data{};
}

// The recogniser's dispatch and its written-out lists find what the
// engine finds on the list of every candidate in code order, with and
// without a counter, on a body built from every shape before and after
// reload.
TEST_F(RecogCoverage, DispatchFindsTheFirstCandidateInCodeOrder) {
  run({});
  diagnostics_to_stderr();
  std::vector<uint16_t> all(static_cast<size_t>(insn_candidate_count));
  for (int i = 0; i < insn_candidate_count; i++) all[static_cast<size_t>(i)] = static_cast<uint16_t>(i);
  std::stable_sort(all.begin(), all.end(), [](uint16_t a, uint16_t b) {
    return insn_matcher.candidates[a].insn_code < insn_matcher.candidates[b].insn_code;
  });
  int recognised = 0;
  for (int after_reload = 0; after_reload < 2; after_reload++) {
    reload_done = after_reload;
    for (int bi = 0; bi < insn_candidate_count; bi++) {
      for (machine_mode open : {SI, DF, QI}) {
        Builder b(insn_matcher.nodes, {open, true, 0, 0, CC});
        rtx body = b.build(insn_matcher.candidates[bi].shape, VOID);
        if (contains_null(body)) continue;
        for (bool counted : {true, false}) {
          int engine_count = -1, count = -1;
          int expected = match_candidate_list(insn_matcher, all.data(), insn_candidate_count, body, nullptr,
                                              counted ? &engine_count : nullptr);
          int got = recognize_insn_pattern(body, nullptr, counted ? &count : nullptr);
          ASSERT_EQ(got, expected) << "on the body of " << bi;
          EXPECT_EQ(count, engine_count) << "on the body of " << bi;
          recognised += got >= 0;
        }
      }
    }
  }
  reload_done = 0;
  EXPECT_GT(recognised, insn_candidate_count);
  recog_operands = recog_operand_data{};
}

}  // namespace
