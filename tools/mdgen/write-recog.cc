// The insn recogniser's tables (insn-recog.cc): the shapes of the
// returnable insn patterns as nodes for the matching engine
// (target-i386/i386-recog.cc), one candidate per pattern and one more for
// a pattern's form without its trailing clobbers (with its shape written
// out as a matching function, the engine's walk unrolled), and the lists the
// recogniser tries: by the source code of a SET (an operator source by the
// codes its predicate can take) and the mode and code of its destination,
// by the element count and first element of a PARALLEL (and the same keys
// of a first SET), by the code of any other pattern.  A leaf leaves out
// the candidates that are sure to fail there (also those whose condition
// allows the destination other modes only).  Every list is in code order,
// so the first match is the lowest code.  The insn recogniser's lists are
// functions that make the engine's tests on their candidates in turn.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>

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

// The matching of one shape as straight-line C++: the tests and stores
// that the engine's match_shape makes at each node of it, in the same
// order, so that a candidate's function answers and stores exactly what
// walking its nodes would.
struct shape_compiler {
  std::string text;
  int names = 0;

  void line(int depth, const std::string &s) { text += std::string(size_t(2 * depth), ' ') + s + "\n"; }

  static std::string mode_name(const pattern *p) { return p->mode < 0 ? "VOID" : machine_modes[p->mode].name; }

  // Tests the rtx in variable `x` (perhaps null) against `p`.
  void match(const pattern *p, const std::string &x, int depth) {
    line(depth, "if (!" + x + ") return false;");
    switch (p->kind) {
      case PAT_OPERAND:
      case PAT_SCRATCH: {
        std::string predicate = p->kind == PAT_SCRATCH ? "pred_scratch" : p->predicate;
        if (!predicate.empty()) line(depth, "if (!" + predicate + "(" + x + ", " + mode_name(p) + ")) return false;");
        line(depth, "recog_operands.operand[" + std::to_string(p->opno) + "] = " + x + ";");
        return;
      }
      case PAT_DUP:
        line(depth, "if (!rtx_equal_p(" + x + ", recog_operands.operand[" + std::to_string(p->opno) + "])) return false;");
        return;
      case PAT_OPERATOR: {
        if (p->predicate.empty()) fatal_at(p->origin, "an operator without a predicate");
        line(depth, "if (!" + p->predicate + "(" + x + ", " + mode_name(p) + ")) return false;");
        line(depth, "recog_operands.operand[" + std::to_string(p->opno) + "] = " + x + ";");
        line(depth, "if (rtx_length(code_of(" + x + ")) != " + std::to_string(p->kids.size()) + ") return false;");
        for (size_t i = 0; i < p->kids.size(); i++) {
          line(depth, "if (rtx_format(code_of(" + x + "))[" + std::to_string(i) + "] != 'e') return false;");
          slot(p->kids[i], "rtx_op(" + x + ", " + std::to_string(i) + ")", depth);
        }
        return;
      }
      case PAT_VECTOR:
      case PAT_INT:
        line(depth, "return false;");
        return;
      case PAT_RTX:
        break;
    }
    line(depth, "if (code_of(" + x + ") != " + rtl_codes[p->code].enum_name + ") return false;");
    if (p->mode >= 0) line(depth, "if (mode_of(" + x + ") != " + mode_name(p) + ") return false;");
    const char *format = rtl_codes[p->code].format;
    for (size_t s = 0; format[s]; s++) {
      if (format[s] == '0') continue;
      const pattern *k = p->kids[s];
      std::string at = std::to_string(s);
      if (k->kind == PAT_INT) {
        std::string value = k->value == -2147483648LL ? std::string("INT32_MIN") : std::to_string(k->value);
        line(depth, std::string("if (") + (format[s] == 'w' ? "rtx_wint" : "rtx_int") + "(" + x + ", " + at +
                        ") != " + value + ") return false;");
      } else if (k->kind == PAT_VECTOR) {
        std::string v = "v" + std::to_string(names++);
        line(depth, "rtvec " + v + " = rtx_vec(" + x + ", " + at + ");");
        line(depth, "if ((" + v + " ? rtvec_len(" + v + ") : 0) != " + std::to_string(k->kids.size()) + ") return false;");
        for (size_t e = 0; e < k->kids.size(); e++)
          slot(k->kids[e], "rtvec_elt(" + v + ", " + std::to_string(e) + ")", depth);
      } else {
        slot(k, "rtx_op(" + x + ", " + at + ")", depth);
      }
    }
  }

  // Matches `p` against the rtx that `expression` gives.
  void slot(const pattern *p, const std::string &expression, int depth) {
    if (p->kind == PAT_VECTOR || p->kind == PAT_INT) {
      line(depth, "return false;");
      return;
    }
    std::string x = "x" + std::to_string(names++);
    line(depth, "rtx " + x + " = " + expression + ";");
    match(p, x, depth);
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

const std::vector<int> *tested_dest_modes(const matcher_candidate &c);

// The lists of a matcher, each written once under a name of its own:
// an array of candidate indices for the matcher's try function, or, for
// a matcher whose lists are unrolled, a function that makes the tests of
// match_candidate_list on each candidate in turn with the candidate's
// fields written in: its missing clobbers (tried with a counter only),
// its guard, the destination modes its condition allows, its shape and
// the rest of its condition.
struct list_writer {
  FILE *f;
  const matcher_functions &m;
  const std::vector<matcher_candidate> &candidates;
  std::map<std::vector<int>, std::string> names;

  list_writer(FILE *file, const matcher_functions &functions, const std::vector<matcher_candidate> &all)
      : f(file), m(functions), candidates(all) {}

  void write_unrolled(const std::string &name, const std::vector<int> &list) {
    std::fprintf(f, "int %s(rtx pattern, [[maybe_unused]] rtx insn, [[maybe_unused]] int *counter) {\n%s", name.c_str(),
                 m.list_prelude);
    for (int i : list) {
      const matcher_candidate &c = candidates[static_cast<size_t>(i)];
      const condition *cond = c.r->cond;
      int index = cond ? cond->index : -1, guard = cond && cond->guard ? cond->guard->index : -1;
      std::string test;
      if (m.passed_over && !(*m.passed_over)[static_cast<size_t>(i)].empty())
        test += "!(" + (*m.passed_over)[static_cast<size_t>(i)] + ") && ";
      if (c.missing) test += "counter && ";
      if (guard >= 0) test += "insn_conditions[" + std::to_string(guard) + "](insn, pattern) && ";
      if (tested_dest_modes(c))
        test += "code_of(pattern) == SET && set_dest(pattern) && (((" + cond->mode_mask +
                ") >> mode_of(set_dest(pattern))) & 1) && ";
      test += "match_" + std::to_string(i) + "(pattern)";
      if (index >= 0 && index != guard) test += " && insn_conditions[" + std::to_string(index) + "](insn, pattern)";
      std::string result = c.missing ? "*counter = " + std::to_string(c.missing) + ", " : "";
      std::fprintf(f, "  if (%s) return %s%d;  // %s\n", test.c_str(), result.c_str(), c.r->code, c.r->name.c_str());
    }
    std::fprintf(f, "  return -1;\n}\n\n");
  }

  // The expression that tries the list, wrapped as the matcher wants.
  std::string try_of(const std::vector<int> &list) {
    if (list.empty()) return m.no_match;
    auto [at, added] = names.try_emplace(list, "list_" + std::to_string(names.size()));
    if (added && m.unrolled_lists) {
      write_unrolled(at->second, list);
    } else if (added) {
      std::fprintf(f, "const uint16_t %s[] = {", at->second.c_str());
      for (size_t i = 0; i < list.size(); i++) std::fprintf(f, "%s%d", i ? ", " : "", list[i]);
      std::fprintf(f, "};\n");
    }
    std::string t = m.unrolled_lists ? at->second + "(pattern, insn, " + m.extra_argument + ")" : "TRY(" + at->second + ")";
    std::string w = m.wrap;
    return w.replace(w.find("%s"), 2, t);
  }
};

// The predicates that take an operand only in their own mode, or in VOID
// mode (constants): a shape's operand of such a predicate with a mode can
// match only an rtx of that mode or VOID.
// Each of them tests the mode before anything else, except for a constant
// (the codes of constant_code_p in rtl/rtl.h).
bool mode_strict_predicate(const std::string &predicate) {
  static const std::set<std::string> strict = {"pred_general", "pred_nonimmediate", "pred_register", "pred_scratch",
                                               "pred_nonmemory", "pred_push", "pred_memory"};
  return strict.count(predicate) != 0;
}

// The codes of rtl/rtl.h's constant_code_p.
bool constant_code_p(int code) {
  static const std::set<std::string> constants = {"CONST_INT", "CONST_DOUBLE", "CONST_VECTOR", "CONST",
                                                  "LABEL_REF", "SYMBOL_REF",   "HIGH",         "CONSTANT_P_RTX"};
  return constants.count(rtl_codes[code].enum_name) != 0;
}

// The codes an operator predicate can accept (a superset), from the
// target's list; empty for a predicate not listed (any code).
std::set<int> operator_codes(const std::string &predicate) {
  struct entry {
    const char *predicate, *classes, *codes;
  };
  static const entry entries[] = {
#define OPERATOR_CODES(PREDICATE, CLASSES, CODES) {#PREDICATE, CLASSES, CODES},
#include "target-i386/i386-operator-codes.def"
#undef OPERATOR_CODES
  };
  std::set<int> codes;
  for (const entry &e : entries) {
    if (predicate != e.predicate) continue;
    for (size_t c = 0; c < rtl_codes.size(); c++)
      if (std::strchr(e.classes, rtl_codes[c].rtx_class)) codes.insert(static_cast<int>(c));
    std::string names = e.codes;
    for (size_t at = 0; at < names.size();) {
      size_t end = names.find(' ', at);
      if (end == std::string::npos) end = names.size();
      std::string name = names.substr(at, end - at);
      at = end + 1;
      if (name.empty()) continue;
      int code = -1;
      for (size_t c = 0; c < rtl_codes.size(); c++)
        if (name == rtl_codes[c].enum_name) code = static_cast<int>(c);
      if (code < 0) fatal("an operator's code list names an unknown code");
      codes.insert(code);
    }
    if (codes.empty()) fatal("an operator's code list is empty");
  }
  return codes;
}

// What a SET shape asks of a SET before its nodes are walked: the codes
// its source may have (empty: any, the source is an operand or an
// operator of any code), the mode of its destination (-1: any), which an
// operand also takes in VOID mode, and the code of its destination (-1:
// any).
struct set_key {
  std::set<int> source_codes;
  int dest_mode = -1;
  bool dest_void_too = false;
  int dest_code = -1;
};

set_key key_of_set(const pattern *set) {
  if (std::strcmp(rtl_codes[set->code].format, "ee") != 0 || set->kids.size() != 2) fatal("a SET shape of another format");
  set_key k;
  const pattern *dest = set->kids[0], *source = set->kids[1];
  if (source->kind == PAT_RTX) k.source_codes.insert(source->code);
  if (source->kind == PAT_OPERATOR) k.source_codes = operator_codes(source->predicate);
  if (dest->kind == PAT_RTX) k.dest_code = dest->code;
  if (dest->kind == PAT_RTX && dest->mode >= 0) {
    k.dest_mode = dest->mode;
  } else if (dest->mode >= 0 && dest->mode != find_mode("VOID") &&
             ((dest->kind == PAT_OPERAND && mode_strict_predicate(dest->predicate)) || dest->kind == PAT_SCRATCH)) {
    k.dest_mode = dest->mode;
    k.dest_void_too = true;
  }
  return k;
}

// The modes a candidate's condition allows the destination of its SET,
// which the engine tests before the shape (match_candidate_list), or null.
const std::vector<int> *tested_dest_modes(const matcher_candidate &c) {
  const condition *cond = c.r->cond;
  const pattern *shape = c.shape;
  bool tested = cond && cond->mode_operand >= 0 && shape->kind == PAT_RTX &&
                std::strcmp(rtl_codes[shape->code].enum_name, "SET") == 0 && !shape->kids.empty() &&
                shape->kids[0]->kind == PAT_OPERAND && shape->kids[0]->opno == cond->mode_operand;
  return tested && !cond->mode_list.empty() ? &cond->mode_list : nullptr;
}

// The dispatch of a SET named `set` in the generated code over `list`
// (candidates in code order whose SET `lead` finds in their shape): a
// switch on the source code, in each case a switch on the mode of the
// destination, and where a leaf holds shapes whose destination is an rtx
// of a fixed code, a switch on the destination's code (a conditional jump
// then tries the shapes that set the pc, not every move of an operand of
// any mode).  Each leaf keeps the candidates of `list` that can match, in
// the same order, so the first that matches is the one the whole list
// would find.  A candidate left out fails at its source's code (an
// operator's predicate tests the code before it stores the operator), at
// its destination's code, which the shape tests before it stores any
// operand, or at the engine's test of its condition's modes.
template <typename Lead>
std::string dispatch_on_set(list_writer &lists, const std::vector<matcher_candidate> &candidates,
                            const std::vector<int> &list, Lead lead, const std::string &indent) {
  std::map<int, set_key> keys;
  std::set<int> source_codes;
  for (int c : list) {
    keys[c] = key_of_set(lead(candidates[c].shape));
    source_codes.insert(keys[c].source_codes.begin(), keys[c].source_codes.end());
  }
  // The statement that tries `sub`: one return, or a switch on the
  // destination's code whose cases return, then the other codes' return.
  // In the leaf of VOID mode, an operand that is there only because it
  // takes a constant of VOID mode cannot match a destination that is no
  // constant: where there is such an operand, a destination of another
  // code is tested for being a constant.
  auto by_dest_code = [&](const std::vector<int> &sub, const std::string &in, bool void_leaf) {
    std::set<int> codes;
    bool void_too = false;
    for (int c : sub) {
      if (keys[c].dest_code >= 0) codes.insert(keys[c].dest_code);
      void_too |= void_leaf && keys[c].dest_void_too;
    }
    if (codes.empty() && !void_too) return "return " + lists.try_of(sub) + ";\n";
    // code: the destination's code, -1 another; no_constant: the
    // destination is known to be no constant.
    auto keep = [&](int code, bool no_constant) {
      std::vector<int> kept;
      for (int c : sub) {
        const set_key &k = keys[c];
        if (k.dest_code < 0 ? !(void_leaf && k.dest_void_too && no_constant) : k.dest_code == code) kept.push_back(c);
      }
      return kept;
    };
    std::string text = "{\n";
    if (!codes.empty()) {
      text += in + "    switch (set_dest(set) ? int(code_of(set_dest(set))) : -1) {\n";
      for (int code : codes)
        text += in + "      case " + rtl_codes[code].enum_name + ": return " +
                lists.try_of(keep(code, !constant_code_p(code))) + ";\n";
      text += in + "      default: break;\n" + in + "    }\n";
    }
    if (void_too)
      text += in + "    if (set_dest(set) && !constant_p(set_dest(set))) return " + lists.try_of(keep(-1, true)) + ";\n";
    return text + in + "    return " + lists.try_of(keep(-1, false)) + ";\n" + in + "  }\n";
  };
  auto by_mode = [&](const std::vector<int> &sub, const std::string &in) {
    std::set<int> modes;
    bool void_too = false;
    for (int c : sub) {
      if (keys[c].dest_mode >= 0) modes.insert(keys[c].dest_mode);
      void_too |= keys[c].dest_void_too;
    }
    if (void_too) modes.insert(find_mode("VOID"));
    // A candidate whose condition allows its destination other modes only
    // is skipped by the engine before its shape: it is left out too (in
    // the default leaf, one that allows only modes of the other leaves).
    auto keep = [&](int mode) {
      std::vector<int> kept;
      for (int c : sub) {
        const set_key &k = keys[c];
        const std::vector<int> *allowed = tested_dest_modes(candidates[c]);
        if (allowed && (mode >= 0 ? std::find(allowed->begin(), allowed->end(), mode) == allowed->end()
                                  : std::all_of(allowed->begin(), allowed->end(),
                                                [&](int m) { return modes.count(m) != 0; })))
          continue;
        if (k.dest_mode < 0 || k.dest_mode == mode || (mode == find_mode("VOID") && k.dest_void_too)) kept.push_back(c);
      }
      return kept;
    };
    if (modes.empty()) return in + by_dest_code(sub, in.substr(2), false);
    std::string text = in + "switch (set_dest(set) ? mode_of(set_dest(set)) : VOID) {\n";
    for (int mode : modes)
      text += in + "  case " + machine_modes[mode].name + ": " + by_dest_code(keep(mode), in, mode == find_mode("VOID"));
    return text + in + "  default: " + by_dest_code(keep(-1), in, false) + in + "}\n";
  };
  auto with_source = [&](int code) {
    std::vector<int> kept;
    for (int c : list)
      if (keys[c].source_codes.empty() || keys[c].source_codes.count(code)) kept.push_back(c);
    return kept;
  };
  std::string text = indent + "switch (code_of(set_src(set))) {\n";
  for (int code : source_codes)
    text += indent + "  case " + rtl_codes[code].enum_name + ": {\n" + by_mode(with_source(code), indent + "    ") +
            indent + "  }\n";
  return text + indent + "  default: {\n" + by_mode(with_source(-1), indent + "    ") + indent + "  }\n" + indent +
         "}\n";
}

}  // namespace

std::vector<int> write_shape_nodes(FILE *f, const char *array, const std::vector<const pattern *> &shapes) {
  node_writer nodes;
  std::vector<int> first;
  for (const pattern *s : shapes) {
    first.push_back(static_cast<int>(nodes.lines.size()));
    nodes.encode(s);
  }
  std::fprintf(f, "const shape_node %s[] = {\n", array);
  for (const std::string &l : nodes.lines) std::fprintf(f, "    %s,\n", l.c_str());
  std::fprintf(f, "};\n\n");
  return first;
}

void write_matcher(FILE *f, std::vector<matcher_candidate> &candidates, const matcher_functions &m) {
  if (candidates.size() > 65535) fatal("too many candidates");
  node_writer nodes;
  for (matcher_candidate &c : candidates) {
    c.first_node = static_cast<int>(nodes.lines.size());
    nodes.encode(c.shape);
  }

  // Lists.  A SET goes by the code of its source and then by the mode of
  // its destination; a PARALLEL by its element count and the code of its
  // first element, and one that begins with a SET by that SET as above;
  // any other pattern by its own code.
  std::vector<int> sets;
  std::map<std::pair<int, std::string>, std::vector<int>> parallel_lists;
  std::map<std::string, std::vector<int>> bare_lists;
  for (size_t i = 0; i < candidates.size(); i++) {
    const pattern *s = candidates[i].shape;
    if (s->kind != PAT_RTX) fatal_at(candidates[i].r->origin, "a shape must begin with an rtx code");
    std::string top = top_name(s);
    if (top == "set") {
      sets.push_back(static_cast<int>(i));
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
  by_code(sets);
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
  std::fprintf(f, "};\n\n");
  for (size_t i = 0; i < candidates.size(); i++) {
    shape_compiler compiled;
    compiled.match(candidates[i].shape, "x", 1);
    // Written-out lists call the matching functions rather than take
    // them in, which would copy each into every list that holds it.
    std::fprintf(f, "%sbool match_%zu(rtx x) {\n%s  return true;\n}\n\n", m.unrolled_lists ? "[[gnu::noinline]] " : "", i,
                 compiled.text.c_str());
  }
  std::fprintf(f, "const recog_candidate candidates[] = {\n");
  for (size_t i = 0; i < candidates.size(); i++) {
    const matcher_candidate &c = candidates[i];
    const condition *cond = c.r->cond;
    bool dest_tested = tested_dest_modes(c) != nullptr;
    std::fprintf(f, "    {%d, %d, %d, %d, %d, %s, match_%zu},\n", c.r->code, c.missing, cond ? cond->index : -1,
                 cond && cond->guard ? cond->guard->index : -1, c.first_node,
                 dest_tested ? cond->mode_mask.c_str() : "0", i);
  }
  std::fprintf(f, "};\n\n");
  if (m.count_name)
    std::fprintf(f, "}  // namespace\n\nconst recog_matcher %s = {nodes, candidates};\n"
                    "const int %s = %zu;\n\nnamespace {\n\n",
                 m.matcher, m.count_name, candidates.size());
  else
    std::fprintf(f, "%sconst recog_matcher %s = {nodes, candidates};\n\n",
                 m.unrolled_lists ? "[[maybe_unused]] " : "", m.matcher);

  // The functions are written first into text, naming the lists as they
  // are made (a list of the same candidates is written once); the lists
  // go out before them.
  list_writer lists(f, m, candidates);
  std::string set_function = "  rtx set = pattern;\n" +
                             dispatch_on_set(lists, candidates, sets, [](const pattern *s) { return s; }, "  ");
  std::string parallel_function;
  for (auto &[key, list] : parallel_lists) {
    std::string test = "  if (elements == " + std::to_string(key.first) + " && first == " + key.second + ") ";
    if (key.second == "SET") {
      parallel_function += test + "{\n    rtx set = rtx_vec_elt(pattern, 0, 0);\n" +
                           dispatch_on_set(lists, candidates, list,
                                           [](const pattern *s) { return s->kids[0]->kids[0]; }, "    ") +
                           "  }\n";
    } else {
      parallel_function += test + "return " + lists.try_of(list) + ";\n";
    }
  }
  std::string bare_cases;
  for (auto &[code, list] : bare_lists) bare_cases += "    case " + code + ": return " + lists.try_of(list) + ";\n";

  if (!m.unrolled_lists)
    std::fprintf(f, "\n#define TRY(list) %s(%s, list, int(sizeof list / sizeof list[0]), pattern, insn, %s)\n",
                 m.try_function, m.matcher, m.extra_argument);
  std::fprintf(f,
               "\n}  // namespace\n\n"
               "%s %s(rtx pattern, rtx insn%s) {\n%s}\n\n",
               m.result_type, m.set_function, m.extra_parameter, set_function.c_str());
  std::fprintf(f,
               "%s %s(rtx pattern, rtx insn%s) {\n"
               "  if (!rtx_vec(pattern, 0)) return %s;\n"
               "  int elements = rtx_vec_len(pattern, 0);\n"
               "  rtx_code first = code_of(rtx_vec_elt(pattern, 0, 0));\n%s",
               m.result_type, m.parallel_function, m.extra_parameter, m.no_match, parallel_function.c_str());
  std::fprintf(f,
               "  return %s;\n}\n\n"
               "%s %s(rtx pattern, rtx insn%s) {\n"
               "  recog_operands.insn = nullptr;\n"
               "  switch (code_of(pattern)) {\n"
               "    case SET: return %s(pattern, insn%s%s);\n"
               "    case PARALLEL: return %s(pattern, insn%s%s);\n%s",
               m.no_match, m.result_type, m.top_function, m.extra_parameter, m.set_function,
               *m.extra_parameter ? ", " : "", *m.extra_parameter ? m.extra_argument : "", m.parallel_function,
               *m.extra_parameter ? ", " : "", *m.extra_parameter ? m.extra_argument : "", bare_cases.c_str());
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
               "#include \"target-i386/i386.h\"\n"
               "#include \"target-i386/insn-conditions.h\"\n\n");
  const matcher_functions functions = {
      "insn_matcher", "insn_candidate_count", "int", "recognize_set_pattern", "recognize_parallel_pattern", "recognize_insn_pattern",
      ", int *counter", "counter", "%s", "-1", "match_candidate_list", true, "", nullptr};
  write_matcher(f, candidates, functions);
  close_output(f);
}

}  // namespace mdgen
