// The split recogniser and the generators of the split rules
// (insn-split.h, insn-split.cc).  Every rule is a candidate of the split
// matcher, tried in code order; the first whose shape and condition hold
// has its generator called, and its result, null included, is the answer.
#include <set>

#include "tools/mdgen/splits.h"

namespace mdgen {

void write_splits(const std::string &dir) {
  std::set<std::string> preps;
  for (const row &r : rows)
    for (const split_prep &p : r.split_preps) preps.insert(p.function);

  FILE *h = open_output(dir, "insn-split.h");
  std::fprintf(h,
               "// The generators of the split rules and their hand-written preparations.\n"
               "#ifndef QUELM_TARGET_I386_INSN_SPLIT_H\n"
               "#define QUELM_TARGET_I386_INSN_SPLIT_H\n\n"
               "#include <initializer_list>\n\n"
               "#include \"core/coretypes.h\"\n"
               "#include \"target-i386/insn-prep.h\"\n\n"
               "// The preparations: each works on the operand array of the rule (the\n"
               "// matched operands, then slots it may fill) with the rule's arguments, may\n"
               "// emit insns, and answers BODY (go on), DONE (what was emitted is the\n"
               "// replacement) or FAIL (the rule declines).\n");
  for (const std::string &p : preps)
    std::fprintf(h, "expand_outcome split_prep_%s(rtx *operands, std::initializer_list<int> args);\n", p.c_str());
  std::fprintf(h,
               "\n// The generators: the replacement of the matched insn (a SEQUENCE, or the\n"
               "// pattern of a lone plain insn), or null when the rule declines.\n");
  for (const row &r : rows)
    if (split_rule_p(r)) std::fprintf(h, "rtx gen_split_%d(rtx *operands);  // %s\n", r.code, r.name.c_str());
  std::fprintf(h, "\n#endif\n");
  close_output(h);

  FILE *f = open_output(dir, "insn-split.cc");
  std::fprintf(f,
               "// The split recogniser: the generators of the split rules, their shapes,\n"
               "// candidates and lists.\n"
               "#include \"target-i386/insn-split.h\"\n\n"
               "#include <cstdint>\n\n"
               "#include \"rtl/emit-rtl.h\"\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386-predicates.h\"\n"
               "#include \"target-i386/i386-recog.h\"\n"
               "#include \"target-i386/i386-split.h\"\n"
               "#include \"target-i386/i386.h\"\n\n");
  std::vector<matcher_candidate> candidates;
  for (const row &r : rows) {
    if (!split_rule_p(r)) continue;
    candidates.push_back({&r, r.shape, 0});
    std::fprintf(f, "// %s\nrtx gen_split_%d([[maybe_unused]] rtx *operands) {\n", r.name.c_str(), r.code);
    write_rule_generator_body(f, r, "split_prep_");
  }
  std::fprintf(f,
               "namespace {\n\n"
               "// The generator of the rule matched (-1: none) on the stored operands.\n"
               "rtx split_by_rule(int code) {\n"
               "  switch (code) {\n");
  for (const row &r : rows)
    if (split_rule_p(r)) std::fprintf(f, "    case %d: return gen_split_%d(recog_operands.operand);\n", r.code, r.code);
  std::fprintf(f,
               "    default: return nullptr;\n"
               "  }\n"
               "}\n\n"
               "}  // namespace\n\n");
  const matcher_functions functions = {
      "split_matcher", nullptr, "rtx", "split_set_pattern", "split_parallel_pattern", "split_insn_pattern",
      "", "nullptr", "split_by_rule(%s)", "nullptr", "match_candidate_list"};
  write_matcher(f, candidates, functions);
  close_output(f);
}

}  // namespace mdgen
