// The peephole2 recogniser and the generators of the peephole2 rules
// (insn-peep2.h, insn-peep2.cc).  The first insn of a window goes through
// the shared matcher's lists in code order; for each candidate whose
// shape matches (through the matching function written from its shape,
// as the recogniser does), the insns after it are matched with the shapes of the
// rule's (next ...) forms, then its condition is tested and its generator
// called.  A generator that declines (no free scratch register) lets the
// next candidate try.
#include <set>

#include "tools/mdgen/splits.h"

namespace mdgen {

namespace {

// Writes the declarations and the code that replace a window of insns by a shorter or better
// sequence, one generator for each peephole2 rule. The rules are picked from the shared rows table
// by the same test in several passes, and these passes must visit them in the same order, since
// the shapes of the later insns are numbered along one flat list. At run time the matched operands
// and the scratch registers meet in the array of recog_operands, which conditions and generators
// read. A null result at any stage means that the rule does not apply and the candidate list goes
// on.
void write_generator(FILE *f, const row &r) {
  std::fprintf(f, "// %s\nrtx gen_peephole2_%d([[maybe_unused]] rtx curr_insn, [[maybe_unused]] rtx *operands) {\n",
               r.name.c_str(), r.code);
  if (!r.peep2_scratches.empty()) std::fprintf(f, "  uint64_t chosen = 0;\n");
  for (const peep2_scratch &s : r.peep2_scratches)
    std::fprintf(f,
                 "  operands[%d] = peep2_find_free_register(%d, %d, \"%s\", %s, &chosen);\n"
                 "  if (!operands[%d]) return nullptr;\n",
                 s.opno, s.position, s.position, s.letters.c_str(), machine_modes[s.mode].name, s.opno);
  write_rule_generator_body(f, r, "peep2_prep_");
}

}  // namespace

void write_peephole2(const std::string &dir) {
  // Several rules may name the same preparation; the set gives each function one declaration, in
  // sorted order.
  std::set<std::string> preps;
  for (const row &r : rows)
    if (peep2_rule_p(r))
      for (const split_prep &p : r.split_preps) preps.insert(p.function);

  FILE *h = open_output(dir, "insn-peep2.h");
  std::fprintf(h,
               "// The generators of the peephole2 rules, their hand-written preparations\n"
               "// and the subtrees of the peephole2 recogniser.\n"
               "#ifndef QUELM_TARGET_I386_INSN_PEEP2_H\n"
               "#define QUELM_TARGET_I386_INSN_PEEP2_H\n\n"
               "#include <initializer_list>\n\n"
               "#include \"core/coretypes.h\"\n"
               "#include \"target-i386/insn-prep.h\"\n\n"
               "// The preparations: each fills derived slots of the operand array (after\n"
               "// the matched operands and the scratches) from the rule's arguments, may\n"
               "// emit insns, and answers BODY (go on), DONE (what was emitted is the\n"
               "// replacement) or FAIL (the rule declines).\n");
  // The peep2_prep_ prefix must equal the one write_generator hands to write_rule_generator_body,
  // or the calls would not find these declarations.
  for (const std::string &p : preps)
    std::fprintf(h, "expand_outcome peep2_prep_%s(rtx *operands, std::initializer_list<int> args);\n", p.c_str());
  std::fprintf(h,
               "\n// The generators: given the first insn of the window and the operand\n"
               "// array, the replacement sequence, or null when a scratch register is\n"
               "// not free.\n");
  for (const row &r : rows)
    if (peep2_rule_p(r))
      std::fprintf(h, "rtx gen_peephole2_%d(rtx curr_insn, rtx *operands);  // %s\n", r.code, r.name.c_str());
  // These two names must stay the same as those in the matcher_functions record below, under which
  // write_matcher is told to write the subtrees.
  std::fprintf(h,
               "\n// The subtrees of match_peephole2_pattern for a first pattern that is a\n"
               "// SET or a PARALLEL.\n"
               "rtx peephole2_set_pattern(rtx pattern, rtx insn, int *match_length);\n"
               "rtx peephole2_parallel_pattern(rtx pattern, rtx insn, int *match_length);\n"
               "\n#endif\n");
  close_output(h);

  FILE *f = open_output(dir, "insn-peep2.cc");
  std::fprintf(f,
               "// The peephole2 recogniser: the generators of the peephole2 rules, the\n"
               "// shapes of their insns, candidates and lists.\n"
               "#include \"target-i386/insn-peep2.h\"\n\n"
               "#include <cstdint>\n\n"
               "#include \"rtl/emit-rtl.h\"\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386-predicates.h\"\n"
               "#include \"target-i386/i386-recog.h\"\n"
               "#include \"target-i386/i386.h\"\n"
               "#include \"target-i386/insn-conditions.h\"\n\n");
  std::vector<matcher_candidate> candidates;
  // The later-insn shapes of all rules, one rule after another, in row order.
  std::vector<const pattern *> tails;
  for (const row &r : rows) {
    if (!peep2_rule_p(r)) continue;
    candidates.push_back({&r, r.shape, 0});
    tails.insert(tails.end(), r.peep2_tail.begin(), r.peep2_tail.end());
    write_generator(f, r);
  }
  std::fprintf(f,
               "namespace {\n\n"
               "// The shapes of the insns after the first of the multi-insn rules.\n");
  // Yields one number for each entry of tails, in the same order; the generated match_shape calls
  // use it to find their shape in tail_nodes.
  std::vector<int> tail_nodes = write_shape_nodes(f, "tail_nodes", tails);
  std::fprintf(f,
               "// The rest of a rule whose first insn matched: its later insns, its\n"
               "// condition and its generator; null when any of them fails.\n"
               "rtx peephole2_by_rule(int code, rtx pattern, rtx insn, int *match_length) {\n"
               "  switch (code) {\n");
  // Runs on across rules and is never reset. If the first rule has one later insn and the second
  // has two, they use tail_nodes[0] and then tail_nodes[1] and [2]. Skipping a rule here that was
  // collected above would shift all that follow.
  size_t tail = 0;
  for (const row &r : rows) {
    if (!peep2_rule_p(r)) continue;
    std::fprintf(f, "    case %d: {\n", r.code);
    // Position 0 is the insn already matched, so the later ones are asked for from 1 upwards. A
    // missing insn or a shape that does not fit ends the rule.
    for (size_t k = 0; k < r.peep2_tail.size(); k++, tail++)
      std::fprintf(f,
                   "      rtx next_%zu = peep2_next_insn(%zu);\n"
                   "      if (!next_%zu || !match_shape(tail_nodes, %d, insn_pattern(next_%zu))) return nullptr;\n",
                   k + 1, k + 1, k + 1, tail_nodes[tail], k + 1);
    // Tested after all the shapes, so the condition can rely on every insn of the window having
    // matched.
    if (r.cond) std::fprintf(f, "      if (!insn_conditions[%d](insn, pattern)) return nullptr;\n", r.cond->index);
    // The length counts the insns after the first, so a single-insn rule stores 0. It is stored
    // before the generator runs and may therefore be set even when the generator declines; it
    // means something only with a non-null result.
    std::fprintf(f,
                 "      *match_length = %zu;\n"
                 "      return gen_peephole2_%d(insn, recog_operands.operand);\n"
                 "    }\n",
                 r.peep2_tail.size(), r.code);
  }
  // The tests run from the guard through the destination mode to the shape. The guard comes before
  // c.match, so it must not depend on this candidate's operands. dest_modes holds one bit for each
  // mode, and zero means no restriction; otherwise the pattern must be a SET whose destination
  // mode has its bit set.
  std::fprintf(f,
               "    default: return nullptr;\n"
               "  }\n"
               "}\n\n"
               "// Tries the candidates of a list in code order: the first whose rule\n"
               "// gives a replacement answers.\n"
               "rtx try_peephole2_list(const recog_matcher &matcher, const uint16_t *list, int count, rtx pattern,\n"
               "                       rtx insn, int *match_length) {\n"
               "  for (int i = 0; i < count; i++) {\n"
               "    const recog_candidate &c = matcher.candidates[list[i]];\n"
               "    if (c.guard >= 0 && !insn_conditions[c.guard](insn, pattern)) continue;\n"
               "    if (c.dest_modes && (code_of(pattern) != SET || !set_dest(pattern) ||\n"
               "                         !((c.dest_modes >> mode_of(set_dest(pattern))) & 1)))\n"
               "      continue;\n"
               "    if (!c.match(pattern)) continue;\n"
               "    if (rtx replacement = peephole2_by_rule(c.insn_code, pattern, insn, match_length)) return replacement;\n"
               "  }\n"
               "  return nullptr;\n"
               "}\n\n"
               "}  // namespace\n\n");
  const matcher_functions functions = {
      "peephole2_matcher", nullptr, "rtx", "peephole2_set_pattern", "peephole2_parallel_pattern",
      "match_peephole2_pattern", ", int *match_length", "match_length", "%s", "nullptr", "try_peephole2_list", false, "", nullptr};
  // Must follow the text of try_peephole2_list, since the code written here calls that function by
  // name and C++ needs it declared first.
  write_matcher(f, candidates, functions);
  close_output(f);
}

// Returns 1 on a mismatch and 0 otherwise. Adding or removing a rule means changing the expected
// count both in the test and in the message.
int check_peephole2_rules() {
  int rules = 0;
  for (const row &r : rows) rules += peep2_rule_p(r);
  if (rules != 48) {
    std::fprintf(stderr, "mdgen --check: peephole2 rules: %d, expected 48\n", rules);
    return 1;
  }
  return 0;
}

}  // namespace mdgen
