// The insn recogniser's tables (insn-recog.cc): the shapes of the
// returnable insn patterns as nodes for the matching engine
// (target-i386/i386-recog.cc), one candidate per pattern and one more for
// a pattern's form without its trailing clobbers, and the lists the
// recogniser tries: by the source code of a SET, by the element count and
// first element of a PARALLEL, by the code of any other pattern.  Every
// list is in code order, so the first match is the lowest code.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

namespace {

struct node_writer {
  std::vector<std::string> lines;

  int add(const std::string &kind, int mode, const std::string &code, int opno, int kids, int64_t value,
          const std::string &predicate) {
    lines.push_back("{" + kind + ", " + (mode < 0 ? std::string("shape_any_mode") : machine_modes[mode].name) + ", " +
                    code + ", " + std::to_string(opno) + ", " + std::to_string(kids) + ", @NEXT@, " +
                    (value == -2147483648LL ? std::string("INT32_MIN") : std::to_string(value)) + ", " +
                    (predicate.empty() ? "nullptr" : predicate) + "}");
    return static_cast<int>(lines.size()) - 1;
  }

  void close(int index) {
    std::string &l = lines[index];
    l.replace(l.find("@NEXT@"), 6, std::to_string(lines.size()));
  }

  void encode(const pattern *p) {
    switch (p->kind) {
      case PAT_OPERAND:
      case PAT_SCRATCH: {
        int i = add("SHAPE_OPERAND", p->mode, "0", p->opno, 0, 0, p->kind == PAT_SCRATCH ? "pred_scratch" : p->predicate);
        close(i);
        return;
      }
      case PAT_DUP: {
        int i = add("SHAPE_DUP", -1, "0", p->opno, 0, 0, "");
        close(i);
        return;
      }
      case PAT_OPERATOR: {
        int i = add("SHAPE_OPERATOR", p->mode, "0", p->opno, static_cast<int>(p->kids.size()), 0, p->predicate);
        for (const pattern *k : p->kids) encode(k);
        close(i);
        return;
      }
      case PAT_VECTOR: {
        int i = add("SHAPE_VECTOR", -1, "0", 0, static_cast<int>(p->kids.size()), 0, "");
        for (const pattern *k : p->kids) encode(k);
        close(i);
        return;
      }
      case PAT_INT: {
        int i = add("SHAPE_INT", -1, "0", 0, 0, p->value, "");
        close(i);
        return;
      }
      case PAT_RTX:
        break;
    }
    const char *format = rtl_codes[p->code].format;
    int i = add("SHAPE_RTX", p->mode, rtl_codes[p->code].enum_name, 0, static_cast<int>(std::strlen(format)), 0, "");
    for (size_t s = 0; format[s]; s++) {
      if (format[s] == '0') {
        close(add("SHAPE_SKIP", -1, "0", 0, 0, 0, ""));
        continue;
      }
      encode(p->kids[s]);
    }
    close(i);
  }
};

std::deque<pattern> shortened_store;

// The form of a PARALLEL shape without its trailing clobbers: the one
// element left, or a PARALLEL of the elements left.
const pattern *without_clobbers(const row &r) {
  const pattern *vector = r.shape->kids[0];
  size_t left = static_cast<size_t>(r.clobbers.front().element);
  if (left == 1) return vector->kids[0];
  shortened_store.push_back(*r.shape);
  pattern &p = shortened_store.back();
  shortened_store.push_back(*vector);
  pattern &v = shortened_store.back();
  v.kids.resize(left);
  p.kids[0] = &v;
  return &p;
}

const char *top_name(const pattern *p) { return rtl_codes[p->code].name; }

void write_list(FILE *f, const std::string &name, const std::vector<int> &list) {
  std::fprintf(f, "const uint16_t %s[] = {", name.c_str());
  for (size_t i = 0; i < list.size(); i++) std::fprintf(f, "%s%d", i ? ", " : "", list[i]);
  std::fprintf(f, "};\n");
}

// One dispatch line: try a list, wrapped as the matcher wants.
std::string try_list(const matcher_functions &m, const std::string &list) {
  std::string t = "TRY(" + list + ")";
  std::string w = m.wrap;
  size_t at = w.find("%s");
  return w.replace(at, 2, t);
}

}  // namespace

void write_matcher(FILE *f, std::vector<matcher_candidate> &candidates, const matcher_functions &m) {
  if (candidates.size() > 65535) fatal("too many candidates");
  node_writer nodes;
  for (matcher_candidate &c : candidates) {
    c.first_node = static_cast<int>(nodes.lines.size());
    nodes.encode(c.shape);
  }

  // Lists.  A SET goes by the code of its source (an operand there takes
  // any code); a PARALLEL by its element count and the code of its first
  // element; any other pattern by its own code.
  std::map<std::string, std::vector<int>> set_by_source;
  std::vector<int> set_any_source;
  std::map<std::pair<int, std::string>, std::vector<int>> parallel_lists;
  std::map<std::string, std::vector<int>> bare_lists;
  for (size_t i = 0; i < candidates.size(); i++) {
    const pattern *s = candidates[i].shape;
    if (s->kind != PAT_RTX) fatal_at(candidates[i].r->origin, "a shape must begin with an rtx code");
    std::string top = top_name(s);
    if (top == "set") {
      const pattern *source = s->kids[1];
      if (source->kind == PAT_RTX) set_by_source[rtl_codes[source->code].enum_name].push_back(static_cast<int>(i));
      else set_any_source.push_back(static_cast<int>(i));
    } else if (top == "parallel") {
      const pattern *v = s->kids[0];
      const pattern *first = v->kids[0];
      if (first->kind != PAT_RTX) fatal_at(candidates[i].r->origin, "a PARALLEL shape begins with an rtx");
      parallel_lists[{static_cast<int>(v->kids.size()), rtl_codes[first->code].enum_name}].push_back(static_cast<int>(i));
    } else {
      bare_lists[rtl_codes[s->code].enum_name].push_back(static_cast<int>(i));
    }
  }
  auto by_code = [&](std::vector<int> &list) {
    std::stable_sort(list.begin(), list.end(),
                     [&](int a, int b) { return candidates[a].r->code < candidates[b].r->code; });
  };
  for (auto &[code, list] : set_by_source) {
    list.insert(list.end(), set_any_source.begin(), set_any_source.end());
    by_code(list);
  }
  by_code(set_any_source);
  for (auto &[key, list] : parallel_lists) by_code(list);
  for (auto &[key, list] : bare_lists) by_code(list);

  std::fprintf(f, "namespace {\n\nconst shape_node nodes[] = {\n");
  size_t ci = 0;
  for (size_t i = 0; i < nodes.lines.size(); i++) {
    while (ci < candidates.size() && candidates[ci].first_node == static_cast<int>(i)) {
      std::fprintf(f, "    // %d %s%s\n", candidates[ci].r->code, candidates[ci].r->name.c_str(),
                   candidates[ci].missing ? " without its clobbers" : "");
      ci++;
    }
    std::fprintf(f, "    %s,\n", nodes.lines[i].c_str());
  }
  std::fprintf(f, "};\n\nconst recog_candidate candidates[] = {\n");
  for (const matcher_candidate &c : candidates)
    std::fprintf(f, "    {%d, %d, %d, %d},\n", c.r->code, c.missing, c.r->cond ? c.r->cond->index : -1, c.first_node);
  std::fprintf(f, "};\n\n");
  if (m.count_name)
    std::fprintf(f, "}  // namespace\n\nconst recog_matcher %s = {nodes, candidates};\n"
                    "const int %s = %zu;\n\nnamespace {\n\n",
                 m.matcher, m.count_name, candidates.size());
  else
    std::fprintf(f, "const recog_matcher %s = {nodes, candidates};\n\n", m.matcher);

  int n = 0;
  std::map<std::string, std::string> set_names;
  for (auto &[code, list] : set_by_source) write_list(f, set_names[code] = "set_" + std::to_string(n++), list);
  if (!set_any_source.empty()) write_list(f, "set_any", set_any_source);
  std::map<std::pair<int, std::string>, std::string> parallel_names;
  for (auto &[key, list] : parallel_lists) write_list(f, parallel_names[key] = "parallel_" + std::to_string(n++), list);
  std::map<std::string, std::string> bare_names;
  for (auto &[code, list] : bare_lists) write_list(f, bare_names[code] = "bare_" + std::to_string(n++), list);

  std::fprintf(f,
               "\n#define TRY(list) match_candidate_list(%s, list, int(sizeof list / sizeof list[0]), pattern, "
               "insn, %s)\n\n"
               "}  // namespace\n\n"
               "%s %s(rtx pattern, rtx insn%s) {\n"
               "  switch (code_of(set_src(pattern))) {\n",
               m.matcher, m.extra_argument, m.result_type, m.set_function, m.extra_parameter);
  for (auto &[code, name] : set_names)
    std::fprintf(f, "    case %s: return %s;\n", code.c_str(), try_list(m, name).c_str());
  std::fprintf(f, "    default: return %s;\n  }\n}\n\n",
               set_any_source.empty() ? m.no_match : try_list(m, "set_any").c_str());
  std::fprintf(f,
               "%s %s(rtx pattern, rtx insn%s) {\n"
               "  if (!rtx_vec(pattern, 0)) return %s;\n"
               "  int elements = rtx_vec_len(pattern, 0);\n"
               "  rtx_code first = code_of(rtx_vec_elt(pattern, 0, 0));\n",
               m.result_type, m.parallel_function, m.extra_parameter, m.no_match);
  for (auto &[key, name] : parallel_names)
    std::fprintf(f, "  if (elements == %d && first == %s) return %s;\n", key.first, key.second.c_str(),
                 try_list(m, name).c_str());
  std::fprintf(f,
               "  return %s;\n}\n\n"
               "%s %s(rtx pattern, rtx insn%s) {\n"
               "  recog_operands.insn = nullptr;\n"
               "  switch (code_of(pattern)) {\n"
               "    case SET: return %s(pattern, insn%s%s);\n"
               "    case PARALLEL: return %s(pattern, insn%s%s);\n",
               m.no_match, m.result_type, m.top_function, m.extra_parameter, m.set_function,
               *m.extra_parameter ? ", " : "", *m.extra_parameter ? m.extra_argument : "", m.parallel_function,
               *m.extra_parameter ? ", " : "", *m.extra_parameter ? m.extra_argument : "");
  for (auto &[code, name] : bare_names) std::fprintf(f, "    case %s: return %s;\n", code.c_str(), try_list(m, name).c_str());
  std::fprintf(f,
               "    default: return %s;\n"
               "  }\n}\n",
               m.no_match);
}

void write_recog(const std::string &dir) {
  std::vector<matcher_candidate> candidates;
  for (const row &r : rows) {
    if (r.kind != ROW_INSN || r.code >= insn_pattern_codes) continue;
    candidates.push_back({&r, r.shape, 0});
    if (!r.clobbers.empty()) candidates.push_back({&r, without_clobbers(r), static_cast<int>(r.clobbers.size())});
  }
  FILE *f = open_output(dir, "insn-recog.cc");
  std::fprintf(f,
               "// The insn recogniser: shapes, candidates and their lists.\n"
               "#include <cstdint>\n\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"target-i386/i386-predicates.h\"\n"
               "#include \"target-i386/i386-recog.h\"\n"
               "#include \"target-i386/i386.h\"\n\n");
  const matcher_functions functions = {
      "insn_matcher", "insn_candidate_count", "int", "recognize_set_pattern", "recognize_parallel_pattern", "recognize_insn_pattern",
      ", int *counter", "counter", "%s", "-1"};
  write_matcher(f, candidates, functions);
  close_output(f);
}

}  // namespace mdgen
