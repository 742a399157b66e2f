// Static branch prediction and block frequencies.
#include "rtl/predict.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "opt/loop.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgloop.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/simplify-rtx.h"

// Guesses how often conditional jumps branch, then turns the guesses into block frequencies. The
// heuristics, driven by estimate_branch_probabilities, attach REG_BR_PRED notes to jumps;
// combining folds a jump's notes into one REG_BR_PROB note and sets the probabilities of its two
// edges. Frequencies are then propagated along the edges, inner loops before outer ones, with
// scratch data in the aux fields of blocks and edges, and scaled to BB_FREQ_MAX. When
// flag_branch_probabilities is set, they come from the block counts instead. Probabilities in
// notes are those of the jump branching, out of prob_base.
const branch_predictor_info branch_predictor_table[END_PREDICTORS + 1] = {
#define DEF_PREDICTOR(ENUM, NAME, HITRATE, FLAGS) {NAME, HITRATE, FLAGS},
#include "rtl/predict.def"
#undef DEF_PREDICTOR
    {nullptr, 0, 0},
};

constexpr int prob_base = REG_BR_PROB_BASE;

// The note's datum pairs the predictor number with the probability. Notes are put at the front of
// the list and not checked for duplicates, so a jump can carry several, even from one predictor.
// Callers must pass a conditional jump, or this aborts.
void predict_insn(rtx insn, int predictor, int probability) {
  if (!is_conditional_jump(insn)) report_internal_abort("predict.c", 101, "predict_insn");
  rtx datum = gen_rtx_fmt_ee(CONCAT, VOID, gen_rtx_CONST_INT(VOID, int32_t(predictor)),
                             gen_rtx_CONST_INT(VOID, int32_t(probability)));
  insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PRED), datum, insn_reg_notes(insn));
}

// Only the value 1 for taken selects the hit rate itself; any other value selects its complement.
// A hit rate of 9000 thus becomes 1000 when the predictor says the jump does not branch.
void predict_insn_by_table(rtx insn, int predictor, int taken) {
  int probability = branch_predictor_table[predictor].hitrate;
  predict_insn(insn, predictor, taken == 1 ? probability : prob_base - probability);
}

// Here the probability is that of following the edge, which need not be the branch edge, and a
// source block without a conditional jump at its end is passed over silently.
void predict_on_edge(cfg_edge *edge, int predictor, int probability) {
  rtx last = edge->src->end;
  // Only conditional jumps carry predictions, as the probability that
  // they branch.
  if (!last || !is_conditional_jump(last)) return;
  // The note records the chance of branching, so a guess about the fall-through edge is turned
  // round: 1000 for falling through is stored as 9000 for branching.
  if (edge->flags & EDGE_FALLTHRU) probability = prob_base - probability;
  predict_insn(last, predictor, probability);
}

void predict_on_edge_by_table(cfg_edge *edge, int predictor, int taken) {
  int probability = branch_predictor_table[predictor].hitrate;
  predict_on_edge(edge, predictor, taken == 1 ? probability : prob_base - probability);
}

// For a jump whose sense is reversed: the final probability and the guesses not yet combined must
// both be complemented, or they would describe the wrong edge. A note of 7000 becomes 3000.
void invert_branch_predictions(rtx insn) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    if (note_kind(note) == REG_BR_PROB)
      note_datum(note) = gen_rtx_CONST_INT(VOID, prob_base - int_value(note_datum(note)));
    else if (note_kind(note) == REG_BR_PRED)
      rtx_op(note_datum(note), 1) = gen_rtx_CONST_INT(VOID, prob_base - int_value(rtx_op(note_datum(note), 1)));
  }
}

// ---------------------------------------------------------------------
// Combining the predictions of one jump.

static cfg_edge *branch_edge_of(cfg_block *b) {
  // Works by the fall-through flag, as the order of the two successors is not fixed. The block
  // must have a successor, and with just one that falls through the result is null, so callers
  // check for two first.
  return (b->succ->flags & EDGE_FALLTHRU) ? b->succ->succ_next : b->succ;
}
static cfg_edge *other_edge_of(cfg_block *b) {
  return (b->succ->flags & EDGE_FALLTHRU) ? b->succ : b->succ->succ_next;
}

static void dump_predictor_line(int predictor, int probability, cfg_block *b, bool used) {
  FILE *stream = pass_dump_stream;
  if (!stream) return;
  std::fprintf(stream, "  %s heuristics%s: %.1f%%", branch_predictor_table[predictor].name, used ? "" : " (ignored)",
               probability * 100.0 / prob_base);
  // With a profile count the line also shows how often the branch was really taken, to compare
  // with the guess. The test also keeps the division below from a zero count.
  if (b->count) {
    cfg_edge *e = b->succ;
    while (e && (e->flags & EDGE_FALLTHRU)) e = e->succ_next;
    long hit = e ? long(e->count) : 0;
    std::fprintf(stream, "  exec ");
    std::fprintf(stream, "%ld", long(b->count));
    std::fprintf(stream, " hit ");
    std::fprintf(stream, "%ld", hit);
    std::fprintf(stream, " (%.1f%%)", hit * 100.0 / b->count);
  }
  std::fprintf(stream, "\n");
}

// Consumes the REG_BR_PRED notes of the jump: they are read once to combine them and removed in a
// second walk after the method is chosen, since the dump of each one tells whether it was used.
static void combine_jump_predictions(rtx insn, cfg_block *b) {
  rtx probability_note = lookup_reg_note(insn, REG_BR_PROB, nullptr);
  if (pass_dump_stream) std::fprintf(pass_dump_stream, "Predictions for insn %i bb %i\n", insn_uid(insn), int(b->index));

  // An even chance is the neutral start: combined with a first guess p it yields p. With guesses
  // 9000 and 8000 the value goes from 5000 to 9000, then to 72000000 * 10000 / 74000000, rounded
  // to 9730.
  int combined = prob_base / 2, best_predictor = END_PREDICTORS, best_probability = prob_base / 2;
  bool found = false;
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    if (note_kind(note) != REG_BR_PRED) continue;
    int predictor = int_value(rtx_op(note_datum(note), 0)), p = int_value(rtx_op(note_datum(note), 1));
    found = true;
    // A lower predictor number ranks higher. The comparison is strict, so among notes of the same
    // predictor the one nearest the front of the list wins.
    if (best_predictor > predictor) {
      best_predictor = predictor;
      best_probability = p;
    }
    // The Dempster-Shafer combination of independent guesses.  Rounding
    // alone never makes a jump certain: a few strong guesses could round
    // to 10000 (or 0), which no later guess can move, and the edge not
    // predicted would get probability 0 although it is taken.
    bool uncertain = combined > 0 && combined < prob_base && p > 0 && p < prob_base;
    int32_t d = int32_t(uint32_t(combined) * uint32_t(p) + uint32_t(prob_base - combined) * uint32_t(prob_base - p));
    // The divisor is 0 when two certain guesses contradict each other, as with 10000 and 0. The
    // result then goes back to even, which also avoids dividing by zero.
    if (d == 0)
      combined = prob_base / 2;
    else
      combined = int(double(combined) * p * prob_base / d + 0.5);
    if (uncertain) combined = std::clamp(combined, 1, prob_base - 1);
  }

  // Without any prediction the index is still END_PREDICTORS, which selects the closing row of the
  // table; its flags are 0, so the even chance in combined stands.
  bool first_match = branch_predictor_table[best_predictor].flags & PRED_FLAG_FIRST_MATCH;
  if (!found) {
    dump_predictor_line(PRED_NO_PREDICTION, combined, b, true);
  } else {
    dump_predictor_line(PRED_DS_THEORY, combined, b, !first_match);
    dump_predictor_line(PRED_FIRST_MATCH, best_probability, b, first_match);
  }
  if (first_match) combined = best_probability;
  dump_predictor_line(PRED_COMBINED, combined, b, true);

  // The walk holds the address of the link rather than the note, so a note can be unlinked in
  // place even at the head of the list. After a removal the link already leads to the following
  // note and must not advance.
  for (rtx *link = &insn_reg_notes(insn); *link;) {
    if (note_kind(*link) != REG_BR_PRED) {
      link = &note_next(*link);
      continue;
    }
    int predictor = int_value(rtx_op(note_datum(*link), 0)), p = int_value(rtx_op(note_datum(*link), 1));
    dump_predictor_line(predictor, p, b, !first_match || best_predictor == predictor);
    *link = note_next(*link);
  }

  // A probability already on the jump takes precedence: the guesses are dropped, but neither that
  // note nor the edge probabilities are changed.
  if (!probability_note) {
    insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_BR_PROB), gen_rtx_CONST_INT(VOID, combined),
                                          insn_reg_notes(insn));
    // Choosing between the branch edge and the other one needs two successors; with fewer, just
    // the note is made.
    if (b->succ && b->succ->succ_next) {
      branch_edge_of(b)->probability = combined;
      other_edge_of(b)->probability = prob_base - combined;
    }
  }
}

// ---------------------------------------------------------------------
// The heuristics.

static bool conditional_jump_end_p(cfg_block *b) {
  return b->end && code_of(b->end) == JUMP_INSN && is_conditional_jump(b->end);
}

// Predictions from the jump's condition.
static void predict_by_condition(cfg_block *b) {
  rtx last = b->end;
  // A null result means that no condition could be worked out, and the jump gets no guess from
  // here.
  rtx condition = get_jump_condition(last, nullptr);
  if (!condition) return;
  rtx_code code = code_of(condition);

  if (rtx_class(code) == '<') {
    rtx op0 = rtx_op(condition, 0), op1 = rtx_op(condition, 1);
    if ((code_of(op0) == REG && reg_pointer_p(op0)) || (code_of(op1) == REG && reg_pointer_p(op1))) {
      // A pointer is seldom null or equal to another.
      if (code == EQ) predict_insn_by_table(last, PRED_POINTER, 0);
      else if (code == NE) predict_insn_by_table(last, PRED_POINTER, 1);
      // Ordered comparisons of pointers leave here without a guess, so the opcode rules below do
      // not see any comparison with a pointer register.
      return;
    }
  }

  // Compares addresses, not values, so it relies on these three constants being shared objects.
  auto small_constant = [](rtx x) { return x == const_int_0 || x == const_int_1 || x == const_int_m1; };
  switch (code) {
    // The condition has folded to a constant: zero means that the jump does not branch, any other
    // value that it does.
    case CONST_INT:
      predict_insn_by_table(last, PRED_UNCONDITIONAL, condition == const_int_0 ? 0 : 1);
      break;
    case EQ:
    case UNEQ:
    case NE:
    case LTGT: {
      // Floating-point equality and tests of booleans tell nothing.
      rtx op0 = rtx_op(condition, 0), op1 = rtx_op(condition, 1);
      if (float_mode_p(mode_of(op0)) || op0 == const_int_0 || op1 == const_int_0) break;
      predict_insn_by_table(last, PRED_OPCODE_NONEQUAL, code == NE || code == LTGT ? 1 : 0);
      break;
    }
    // Values are expected to be positive, so greater-than tests against -1, 0 or 1 are guessed
    // true and the less-than tests below false. Other constants, and the unsigned codes, get no
    // guess.
    case GE:
    case GT:
      if (small_constant(rtx_op(condition, 1))) predict_insn_by_table(last, PRED_OPCODE_POSITIVE, 1);
      break;
    case LE:
    case LT:
      if (small_constant(rtx_op(condition, 1))) predict_insn_by_table(last, PRED_OPCODE_POSITIVE, 0);
      break;
    // Floating-point operands are expected not to be NaN, so a test that they are ordered is
    // guessed true.
    case ORDERED:
      predict_insn_by_table(last, PRED_FPOPCODE, 1);
      break;
    case UNORDERED:
      predict_insn_by_table(last, PRED_FPOPCODE, 0);
      break;
    default:
      break;
  }
}

static void estimate_block_frequencies(cfg_loop_set *loops);

void estimate_branch_probabilities(cfg_loop_set *loops) {
  int n = basic_block_count;
  dominator_tree dominators, post_dominators;
  // Dominators tell which blocks a jump guards; post-dominators tell which blocks cannot avoid a
  // given block later on.
  compute_dominator_tree(&dominators, 0);
  compute_dominator_tree(&post_dominators, 1);

  // Loop branches are taken; exits are not.
  for (int i = 0; i < loops->num; i++) {
    cfg_loop *loop = &loops->array[i];
    flow_loop_scan(loops, loop, LOOP_EXIT_EDGES);
    for (int j = loop->first->index; j <= loop->last->index; j++) {
      cfg_block *b = basic_block_at(j);
      // The range of numbers from first to last can also take in blocks that are not part of the
      // loop.
      if (!flow_bb_inside_loop_p(loop, b)) continue;
      // A latch that branches back to the header gets the loop-branch guess, and its exit edges
      // then get no exit guess of their own. For other blocks the exit chance is divided: with a
      // hit rate of 9000 and four exits, each would get 250.
      bool header_found = false;
      for (cfg_edge *e = b->succ; e; e = e->succ_next)
        if (e->dest == loop->header && e->src == loop->latch) {
          header_found = true;
          predict_on_edge_by_table(e, PRED_LOOP_BRANCH, 1);
        }
      // The probability that the loop is left is shared among its exits;
      // each keeps at least 1, so that what follows a loop of more than
      // 1000 exits does not get frequency 0.
      if (!header_found && loop->num_exits >= 1)
        for (cfg_edge *e = b->succ; e; e = e->succ_next)
          if (e->dest == exit_block || !flow_bb_inside_loop_p(loop, e->dest))
            predict_on_edge(e, PRED_LOOP_EXIT,
                            std::max(1, (prob_base - branch_predictor_table[PRED_LOOP_EXIT].hitrate) / loop->num_exits));
    }
  }

  bool found_noreturn = false;
  for (int i = 0; i < n; i++) {
    cfg_block *b = basic_block_at(i);
    // The paths to a block without successors (a call that does not
    // return) are improbable; every such block post-dominates the others,
    // so the first one does for all.
    if (!b->succ && !found_noreturn) {
      found_noreturn = true;
      // Looks for the edges that cross from blocks which can still avoid block i to blocks which
      // cannot: following such an edge commits control to reaching i. Destinations with a negative
      // index are not numbered blocks and have no place in the post-dominator tree's numbering.
      for (int y = 0; y < n; y++)
        if (!dominates_p(&post_dominators, i, y))
          for (cfg_edge *e = basic_block_at(y)->succ; e; e = e->succ_next)
            if (e->dest->index >= 0 && dominates_p(&post_dominators, i, e->dest->index))
              predict_on_edge_by_table(e, PRED_NORETURN, 0);
    }
    if (!conditional_jump_end_p(b)) continue;

    for (cfg_edge *e = b->succ; e; e = e->succ_next) {
      cfg_block *d = e->dest;
      // Blocks that return at once usually signal errors.
      if (d == exit_block || (d->succ && !d->succ->succ_next && d->succ->dest == exit_block))
        predict_on_edge_by_table(e, PRED_ERROR_RETURN, 0);
      // A call in a block this one guards is improbable.
      if (d != exit_block && d != b && dominates_p(&dominators, b->index, d->index) &&
          !dominates_p(&post_dominators, d->index, b->index))
        for (rtx insn = d->head; insn && insn != insn_next(d->end); insn = insn_next(insn))
          if (code_of(insn) == CALL_INSN && !unchanging_flag(insn)) {
            // One call is enough. Going on would add a note per call, and combining them would
            // make the guess stronger with the number of calls in the block.
            predict_on_edge_by_table(e, PRED_CALL, 0);
            break;
          }
    }
    predict_by_condition(b);
  }

  // Combining waits for a walk of its own because the loop above can still add no-return guesses
  // to jumps of blocks it has already passed.
  for (int i = 0; i < n; i++) {
    cfg_block *b = basic_block_at(i);
    if (conditional_jump_end_p(b)) combine_jump_predictions(b->end, b);
  }
  estimate_block_frequencies(loops);
}

// Turns expected-value notes into predictions. A note says that a register is expected to hold a
// value; the expectation is carried along the insn chain and applied to the conditional jumps that
// test this register, until a label, a change of the register or a newer note ends it.
void expected_value_to_br_prob() {
  if (!current_emit_status) return;
  rtx expectation = nullptr;
  for (rtx insn = chain_first_insn(), next; insn; insn = next) {
    // Fetched first, because the insn itself may be deleted below.
    next = insn_next(insn);
    switch (code_of(insn)) {
      case NOTE:
        if (note_line(insn) == NOTE_INSN_EXPECTED_VALUE) {
          expectation = note_expr(insn);
          delete_insn(insn);
        }
        continue;
      case CODE_LABEL:
        // Other paths can join at a label, and on them the register may hold something else.
        expectation = nullptr;
        continue;
      case JUMP_INSN:
        if (!expectation || !is_conditional_jump(insn)) continue;
        break;
      default:
        if (expectation && insn_sets_reg_p(rtx_op(expectation, 0), insn)) expectation = nullptr;
        continue;
    }

    // The branch condition relative to the expected register, and the
    // same comparison of the expected value.
    rtx reg = rtx_op(expectation, 0);
    rtx condition = rtx_op(set_src(jump_pc_set(insn)), 0);
    // The jump may test a flag or a copy, so its condition is traced back to a comparison of the
    // expected register itself; where this fails, or the other operand is not a constant, the jump
    // is left alone.
    condition = canonicalize_jump_condition(insn, condition, 0, nullptr, reg);
    if (!condition || !rtx_equal_p(rtx_op(condition, 0), reg) || code_of(rtx_op(condition, 1)) != CONST_INT) continue;
    // Puts the expected value in the register's place and folds. If 1 is expected and the jump
    // tests the register for not being 0, the comparison of 1 with 0 folds to true and the branch
    // is predicted taken. A comparison that does not fold to true or false aborts.
    rtx known = gen_rtx_fmt_ee(code_of(condition), VOID, rtx_op(expectation, 1), rtx_op(condition, 1));
    known = simplify_by_rtx_class(known);
    if (known != const_true && known != const_int_0)
      report_internal_abort("predict.c", 608, "expected_value_to_br_prob");
    predict_insn_by_table(insn, PRED_BUILTIN_EXPECT, known == const_true ? 1 : 0);
  }
}

// ---------------------------------------------------------------------
// Block frequencies.

namespace {
// Hangs off a block's aux field while frequencies are computed. The frequency is relative to the
// head of the region being propagated, which counts as 1, until the final scaling.
struct block_frequency_info {
  double frequency;
  cfg_block *next;  // the work queue
  int to_visit;
  // Forward edges from blocks of the region whose source has not been processed yet; the block is
  // queued when this drops to 0.
  int pending_predecessors;
};
struct edge_frequency_info {
  // For an edge back to a loop header, the chance that one entry of the header leads to control
  // returning along this edge. It starts as the edge's plain probability and is replaced when the
  // loop is propagated.
  double cyclic_probability;
  int back_edge;  // from a loop's latch to its header
};
// These two accessors are valid only between the allocation and the release of the aux fields in
// estimate_block_frequencies.
block_frequency_info *block_info(cfg_block *b) { return static_cast<block_frequency_info *>(b->aux); }
edge_frequency_info *edge_info(cfg_edge *e) { return static_cast<edge_frequency_info *>(e->aux); }
}  // namespace

// The blocks marked to visit by the loops since the last propagation, in
// any order and perhaps twice, with those a propagation left unvisited: a
// loop's propagation looks at these, not at every block of the function.
static std::vector<cfg_block *> marked_blocks;

// The flag keeps a block from being listed again while it waits; once a propagation has cleared
// it, an enclosing loop can mark the block anew.
static void mark_block_to_visit(cfg_block *b) {
  if (block_info(b)->to_visit) return;
  block_info(b)->to_visit = 1;
  marked_blocks.push_back(b);
}

// The blocks to visit in the order of their numbers, those of the loop
// marked when WHOLE is false, else every block.
static void blocks_to_visit(bool whole, std::vector<cfg_block *> &order) {
  order.clear();
  if (whole) {
    for (int i = 0; i < basic_block_count; i++)
      if (block_info(basic_block_at(i))->to_visit) order.push_back(basic_block_at(i));
    return;
  }
  for (cfg_block *b : marked_blocks)
    if (b->index >= 0 && block_info(b)->to_visit) order.push_back(b);
  // Sorting gives an order independent of the marking and brings duplicates together, which the
  // removal of repeats needs.
  std::sort(order.begin(), order.end(), [](cfg_block *a, cfg_block *b) { return a->index < b->index; });
  order.erase(std::unique(order.begin(), order.end()), order.end());
}

// Computes frequencies relative to head in one sweep over the forward edges. A block is processed
// after all its counted predecessors, so their frequencies are final when it sums them up.
static void propagate_block_frequencies(cfg_block *head, bool whole) {
  // Kept between calls for its storage alone; the contents are replaced at the start of each
  // propagation.
  static std::vector<cfg_block *> order;
  blocks_to_visit(whole, order);
  for (cfg_block *b : order) {
    int count = 0;
    for (cfg_edge *e = b->pred; e; e = e->pred_next) {
      // Sources outside the region are not processed in this sweep, so counting them would leave
      // the block waiting forever. The same holds for DFS back edges, whose source comes after the
      // block.
      if (!block_info(e->src)->to_visit) continue;
      if (!(e->flags & EDGE_DFS_BACK))
        count++;
      else if (pass_dump_stream && !edge_info(e)->back_edge)
        std::fprintf(pass_dump_stream, "Irreducible region hit, ignoring edge to %i->%i\n", int(e->src->index), int(b->index));
    }
    block_info(b)->pending_predecessors = count;
  }

  block_info(head)->frequency = 1.0;
  cfg_block *last = head;
  for (cfg_block *b = head, *next; b; b = next) {
    next = block_info(b)->next;
    block_info(b)->next = nullptr;
    if (b != head) {
      // What enters from outside is multiplied by the expected number of rounds of the loop. With
      // 0.5 coming in and a chance of 0.9 to go round again, the frequency is 0.5 / 0.1 = 5.
      double cyclic = 0, frequency = 0;
      for (cfg_edge *e = b->pred; e; e = e->pred_next) {
        if (edge_info(e)->back_edge)
          cyclic += edge_info(e)->cyclic_probability;
        else if (!(e->flags & EDGE_DFS_BACK))
          frequency += e->probability * block_info(e->src)->frequency / prob_base;
      }
      // Keeps the divisor from reaching 0 for a loop that seems never to end; a loop thus
      // multiplies the incoming frequency by at most prob_base.
      if (cyclic > 1.0 - 1.0 / prob_base) cyclic = 1.0 - 1.0 / prob_base;
      block_info(b)->frequency = frequency / (1 - cyclic);
    }
    block_info(b)->to_visit = 0;

    // As head has frequency 1, this product is the chance of coming back to it. A latch of
    // frequency 0.5 that branches back with 8000 gives 0.4, which an enclosing propagation uses
    // when it meets this header.
    for (cfg_edge *e = b->succ; e; e = e->succ_next)
      if (e->dest == head) edge_info(e)->cyclic_probability = e->probability * block_info(b)->frequency / prob_base;

    for (cfg_edge *e = b->succ; e; e = e->succ_next)
      if (!(e->flags & EDGE_DFS_BACK) && block_info(e->dest)->pending_predecessors) {
        if (--block_info(e->dest)->pending_predecessors) continue;
        // When the queue is empty its last element is b itself, whose link has already been read,
        // so a block linked there would be lost. It is therefore made the next one directly.
        if (!next)
          next = e->dest;
        else
          block_info(last)->next = e->dest;
        last = e->dest;
      }
  }
  // Blocks that this sweep did not reach still have their flag set, and marking would skip them;
  // they must stay on the list for the enclosing loop to find them.
  marked_blocks.clear();
  if (!whole)
    for (cfg_block *b : order)
      if (block_info(b)->to_visit) marked_blocks.push_back(b);
}

// Inner loops first, so that the probabilities of their back edges are
// known to the loops around them.
static void estimate_loop_frequencies(cfg_loop *first) {
  for (cfg_loop *loop = first; loop; loop = loop->next) {
    estimate_loop_frequencies(loop->inner);
    for (cfg_edge *e = loop->latch->succ; e; e = e->succ_next)
      if (e->dest == loop->header) {
        // Propagation treats this edge as a source of repetition instead of incoming frequency,
        // and does not report it as irreducible.
        edge_info(e)->back_edge = 1;
        break;
      }
    // Loops that share a header are done together by the last of them.
    if (loop->shared) {
      cfg_loop *later = loop->next;
      while (later && later->header != loop->header) later = later->next;
      // A later sibling has the same header and will cover the blocks of this loop as well.
      if (later) continue;
    }
    // A loop's blocks lie between its lowest and highest numbered ones.
    for (cfg_loop *l = loop->shared ? first : loop; l != loop->next; l = l->next)
      if (l->header == loop->header)
        for (int b = l->first->index; b <= l->last->index; b++)
          if (flow_bb_inside_loop_p(l, basic_block_at(b))) mark_block_to_visit(basic_block_at(b));
    propagate_block_frequencies(loop->header, false);
  }
}

static void frequencies_from_counts() {
  // Starting at 1 avoids a division by zero when no block was ever executed; all these frequencies
  // are then 0.
  int64_t max = 1;
  for (int i = 0; i < basic_block_count; i++)
    if (basic_block_at(i)->count > max) max = basic_block_at(i)->count;
  // Adding half of max rounds to the nearest value, and the product is formed in 64 bits so that
  // large counts do not overflow. A count of 3 with a maximum of 4 gives three quarters of
  // BB_FREQ_MAX.
  auto scale = [max](cfg_block *b) { b->frequency = int32_t((int64_t(b->count) * BB_FREQ_MAX + max / 2) / max); };
  scale(entry_block);
  scale(exit_block);
  for (int i = 0; i < basic_block_count; i++) scale(basic_block_at(i));
}

template <typename F>
static void for_each_block_with_ends(F fn) {
  fn(entry_block);
  fn(exit_block);
  for (int i = 0; i < basic_block_count; i++) fn(basic_block_at(i));
}

static void estimate_block_frequencies(cfg_loop_set *loops) {
  // The propagation reads the DFS back-edge flags, so they must be set before it.
  flag_dfs_back_edges();
  if (flag_branch_probabilities) {
    frequencies_from_counts();
    return;
  }

  // Edge probabilities from the notes; other blocks share evenly.
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    rtx note = conditional_jump_end_p(b) ? lookup_reg_note(b->end, REG_BR_PROB, nullptr) : nullptr;
    cfg_edge *fallthru = nullptr;
    for (cfg_edge *e = b->succ; e; e = e->succ_next)
      if (e->flags & EDGE_FALLTHRU) fallthru = e;
    if (note && b->succ && b->succ->succ_next && fallthru) {
      int p = int_value(note_datum(note));
      branch_edge_of(b)->probability = p;
      fallthru->probability = prob_base - p;
      continue;
    }
    // Probabilities already present on the edges are kept. Otherwise the edges share evenly,
    // rounded: three successors get 3333 each. A block without successors does not reach the
    // division.
    int count = 0;
    bool any = false;
    for (cfg_edge *e = b->succ; e; e = e->succ_next) {
      count++;
      if (e->probability) any = true;
    }
    if (!any)
      for (cfg_edge *e = b->succ; e; e = e->succ_next) e->probability = (prob_base + count / 2) / count;
  }
  if (entry_block->succ) entry_block->succ->probability = prob_base;

  alloc_aux_for_blocks(int(sizeof(block_frequency_info)));
  alloc_aux_for_edges(int(sizeof(edge_frequency_info)));
  // Pointers left from an earlier run must not be taken for blocks of this one.
  marked_blocks.clear();
  for_each_block_with_ends([](cfg_block *b) {
    block_info(b)->to_visit = 0;
    for (cfg_edge *e = b->succ; e; e = e->succ_next) edge_info(e)->cyclic_probability = double(e->probability) / prob_base;
  });

  estimate_loop_frequencies(loops->tree_root);

  // The whole function as one more loop.
  for_each_block_with_ends([](cfg_block *b) { block_info(b)->to_visit = 1; });
  marked_blocks.clear();
  // The entry block is marked too, so its edge counts as pending and processing it queues the
  // first real block.
  propagate_block_frequencies(entry_block, true);

  // The most frequent numbered block is given BB_FREQ_MAX and the rest are scaled to it, so a
  // block run a tenth as often gets a tenth. Very rare blocks, even the entry block, can round to
  // 0.
  double max = 0.0;
  for (int i = 0; i < basic_block_count; i++)
    if (block_info(basic_block_at(i))->frequency > max) max = block_info(basic_block_at(i))->frequency;
  // Without a real block there is nothing to scale by: every frequency is 0.
  for_each_block_with_ends([max](cfg_block *b) {
    b->frequency = max > 0.0 ? int32_t(block_info(b)->frequency * BB_FREQ_MAX / max + 0.5) : 0;
  });

  free_aux_for_blocks();
  free_aux_for_edges();
}

// Tells whether one call is expected to execute more than threshold active insns, weighting each
// insn by the frequency of its block.
bool expensive_function_p(int threshold) {
  if (threshold > BB_FREQ_MAX) report_internal_abort("predict.c", 828, "expensive_function_p");
  // Frequencies out of range: an inner loop that runs very often, or a
  // profile in which the function never ran.
  if (entry_block->frequency == 0) return true;
  // Both sides stay multiplied by the entry frequency, which avoids a division. With an entry
  // frequency of 100 and a threshold of 5 the limit is 500, and a single insn in a block of
  // frequency 1000 exceeds it.
  uint32_t limit = uint32_t(entry_block->frequency) * uint32_t(threshold), sum = 0;
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head; insn && insn != insn_next(b->end); insn = insn_next(insn))
      if (active_insn_p(insn)) {
        sum += uint32_t(b->frequency);
        // Stopping at once saves the rest of the scan and keeps the sum from growing far past the
        // limit.
        if (sum > limit) return true;
      }
  }
  return false;
}
