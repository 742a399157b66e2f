// The split recogniser and the generators of the split rules
// (insn-split.h, insn-split.cc).  Every rule is a candidate of the split
// matcher, tried in code order; the first whose shape and condition hold
// has its generator called, and its result, null included, is the answer.
//
// The matcher's lists are tried by a function of its own: where a rule's
// shape is a PARALLEL whose first element sets operand N and its
// condition has a top term (mode N M...), a pattern whose first set has a
// destination of another mode is passed over before the shape is walked
// (the engine does the same for a shape that is a SET); the shape would
// store that destination as operand N and the condition would fail.
#include <cstring>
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
  // The modes a PARALLEL rule's condition allows the destination of its
  // first set, by candidate (0: not tested).
  std::vector<std::string> parallel_dest_modes;
  for (const matcher_candidate &c : candidates) {
    const pattern *s = c.shape;
    const condition *cond = c.r->cond;
    const pattern *first = s->kind == PAT_RTX && std::strcmp(rtl_codes[s->code].enum_name, "PARALLEL") == 0 &&
                                   !s->kids.empty() && !s->kids[0]->kids.empty()
                               ? s->kids[0]->kids[0]
                               : nullptr;
    bool tested = cond && cond->mode_operand >= 0 && !cond->mode_list.empty() && first && first->kind == PAT_RTX &&
                  std::strcmp(rtl_codes[first->code].enum_name, "SET") == 0 && !first->kids.empty() &&
                  first->kids[0]->kind == PAT_OPERAND && first->kids[0]->opno == cond->mode_operand;
    parallel_dest_modes.push_back(tested ? cond->mode_mask : "0");
  }
  std::fprintf(f, "namespace {\n\nconst uint64_t parallel_dest_modes[] = {\n");
  for (size_t i = 0; i < candidates.size(); i++)
    std::fprintf(f, "    %s,  // %s\n", parallel_dest_modes[i].c_str(), candidates[i].r->name.c_str());
  std::fprintf(f,
               "};\n\n"
               "// Tries the candidates of a list in code order as match_candidate_list,\n"
               "// passing over a PARALLEL rule whose condition wants its first\n"
               "// destination in other modes.\n"
               "int split_candidate_list(const recog_matcher &matcher, const uint16_t *list, int count, rtx pattern,\n"
               "                         rtx insn, int *counter) {\n"
               "  if (code_of(pattern) != PARALLEL || !rtx_vec(pattern, 0) || rtx_vec_len(pattern, 0) == 0 ||\n"
               "      code_of(rtx_vec_elt(pattern, 0, 0)) != SET)\n"
               "    return match_candidate_list(matcher, list, count, pattern, insn, counter);\n"
               "  rtx dest = set_dest(rtx_vec_elt(pattern, 0, 0));\n"
               "  // The runs of candidates between those passed over, in order.\n"
               "  int start = 0;\n"
               "  for (int i = 0; i <= count; i++) {\n"
               "    uint64_t modes = i < count ? parallel_dest_modes[list[i]] : 0;\n"
               "    if (i < count && !(modes && (!dest || !((modes >> mode_of(dest)) & 1)))) continue;\n"
               "    if (i > start) {\n"
               "      int code = match_candidate_list(matcher, list + start, i - start, pattern, insn, counter);\n"
               "      if (code >= 0) return code;\n"
               "    }\n"
               "    start = i + 1;\n"
               "  }\n"
               "  return -1;\n"
               "}\n\n"
               "}  // namespace\n\n");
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
      "", "nullptr", "split_by_rule(%s)", "nullptr", "split_candidate_list"};
  write_matcher(f, candidates, functions);
  close_output(f);
}

}  // namespace mdgen
