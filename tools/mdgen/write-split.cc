// The split recogniser and the generators of the split rules
// (insn-split.h, insn-split.cc).  Every rule is a candidate of the split
// matcher, tried in code order; the first whose shape and condition hold
// has its generator called, and its result, null included, is the answer.
//
// The matcher's lists are written out as functions of their own (as the
// recogniser's are), which pass over, before the other tests of a rule,
// a rule that must fail on the set of the pattern (the pattern, or the
// first element of a PARALLEL): where the
// rule's shape is a PARALLEL whose first element sets operand N and its
// condition has a top term (mode N M...), a destination of another mode
// (the engine does the same for a shape that is a SET; the shape would
// store that destination as operand N and the condition would fail); and
// where the shape's source and that source's first operand are rtxes of
// fixed codes, a source or first operand of another code, which the walk
// of the shape refuses.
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
               "#include \"target-i386/i386.h\"\n"
               "#include \"target-i386/insn-conditions.h\"\n\n");
  std::vector<matcher_candidate> candidates;
  for (const row &r : rows) {
    if (!split_rule_p(r)) continue;
    candidates.push_back({&r, r.shape, 0});
    std::fprintf(f, "// %s\nrtx gen_split_%d([[maybe_unused]] rtx *operands) {\n", r.name.c_str(), r.code);
    write_rule_generator_body(f, r, "split_prep_");
  }
  // What each candidate's set (the shape, or the first element of a
  // PARALLEL shape) must hold for the shape to match: the modes its
  // condition allows the destination of a PARALLEL's first set (0: not
  // tested), and the fixed codes of its source and of the source's first
  // operand (-1: none).
  struct set_filter {
    std::string dest_modes = "0";
    std::string source_code = "-1", first_operand_code = "-1";
  };
  std::vector<set_filter> filters;
  auto is_code = [](const pattern *p, const char *name) {
    return p && p->kind == PAT_RTX && std::strcmp(rtl_codes[p->code].enum_name, name) == 0;
  };
  for (const matcher_candidate &c : candidates) {
    const pattern *s = c.shape;
    const condition *cond = c.r->cond;
    bool parallel = is_code(s, "PARALLEL") && !s->kids.empty() && !s->kids[0]->kids.empty();
    const pattern *set = parallel ? s->kids[0]->kids[0] : s;
    set_filter filter;
    if (is_code(set, "SET") && set->kids.size() == 2) {
      const pattern *dest = set->kids[0], *source = set->kids[1];
      if (parallel && cond && cond->mode_operand >= 0 && !cond->mode_list.empty() && dest->kind == PAT_OPERAND &&
          dest->opno == cond->mode_operand)
        filter.dest_modes = cond->mode_mask;
      if (source->kind == PAT_RTX && rtl_codes[source->code].format[0] == 'e' && !source->kids.empty() &&
          source->kids[0]->kind == PAT_RTX) {
        filter.source_code = rtl_codes[source->code].enum_name;
        filter.first_operand_code = rtl_codes[source->kids[0]->code].enum_name;
      }
    }
    filters.push_back(filter);
  }
  // The test that passes a candidate over, on the set of the pattern that
  // each list function finds first: `filtered` is false where the pattern
  // has no such set (an empty PARALLEL, or a lead that is no SET).
  std::vector<std::string> passed_over;
  for (const set_filter &filter : filters) {
    std::string test;
    if (filter.dest_modes != "0")
      test = "(parallel && (!dest || !(((" + filter.dest_modes + ") >> mode_of(dest)) & 1)))";
    if (filter.source_code != "-1")
      test += std::string(test.empty() ? "" : " || ") + "!source || code_of(source) != " + filter.source_code +
              " || !rtx_op(source, 0) || code_of(rtx_op(source, 0)) != " + filter.first_operand_code;
    passed_over.push_back(test.empty() ? "" : "filtered && (" + test + ")");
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
      "", "nullptr", "split_by_rule(%s)", "nullptr", "match_candidate_list", true,
      "  bool parallel = code_of(pattern) == PARALLEL;\n"
      "  bool lead = !parallel || (rtx_vec(pattern, 0) && rtx_vec_len(pattern, 0) > 0);\n"
      "  rtx set = parallel && lead ? rtx_vec_elt(pattern, 0, 0) : pattern;\n"
      "  [[maybe_unused]] bool filtered = lead && code_of(set) == SET;\n"
      "  [[maybe_unused]] rtx dest = filtered ? set_dest(set) : nullptr, source = filtered ? set_src(set) : nullptr;\n",
      &passed_over};
  write_matcher(f, candidates, functions);
  close_output(f);
}

}  // namespace mdgen
