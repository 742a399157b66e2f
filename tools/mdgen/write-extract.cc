// Operand extraction (insn-extract.cc): for each insn code the places of
// its operands and duplicates in the pattern, as straight-line code;
// codes with the same places share it.  It empties only the operand
// slots that anything but asm extraction can fill (up to the highest slot
// any row names) and those that asm extraction has ever filled, which
// leaves the same record as emptying them all.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

namespace {

struct walker {
  extraction *e;

  void walk(const pattern *p, slot_path &path) {
    if (!p) return;
    switch (p->kind) {
      case PAT_OPERAND:
      case PAT_SCRATCH:
      case PAT_OPERATOR:
        if (static_cast<int>(e->operand_paths.size()) <= p->opno) e->operand_paths.resize(p->opno + 1);
        e->operand_paths[p->opno] = path;
        break;
      case PAT_DUP:
        e->dups.push_back({p->opno, path});
        break;
      default:
        break;
    }
    if (p->kind == PAT_VECTOR) {
      // The elements of a vector are visited from the last to the first.
      for (int i = static_cast<int>(p->kids.size()) - 1; i >= 0; i--) {
        path.push_back(i);
        walk(p->kids[i], path);
        path.pop_back();
      }
      return;
    }
    for (size_t i = 0; i < p->kids.size(); i++) {
      path.push_back(static_cast<int>(i));
      walk(p->kids[i], path);
      path.pop_back();
    }
  }
};

// The C++ lvalue of a slot: rtx_op for expression slots, rtx_vec_elt for
// the elements of a vector slot.
std::string slot_lvalue(const pattern *shape, const slot_path &path) {
  std::string x = "pattern";
  const pattern *p = shape;
  size_t i = 0;
  while (i < path.size()) {
    int slot = path[i];
    const pattern *k = p->kids[slot];
    if (k->kind == PAT_VECTOR) {
      int element = path[i + 1];
      x = "rtx_vec_elt(" + x + ", " + std::to_string(slot) + ", " + std::to_string(element) + ")";
      p = k->kids[element];
      i += 2;
    } else {
      x = "rtx_op(" + x + ", " + std::to_string(slot) + ")";
      p = k;
      i += 1;
    }
  }
  return x;
}

// One past the highest operand slot a pattern names.
int slots_named(const pattern *p) {
  if (!p) return 0;
  int n = 0;
  if (p->kind == PAT_OPERAND || p->kind == PAT_SCRATCH || p->kind == PAT_OPERATOR || p->kind == PAT_DUP)
    n = p->opno + 1;
  for (const pattern *k : p->kids) n = std::max(n, slots_named(k));
  return n;
}

// One past the highest slot of recog_operands that anything but asm
// extraction can fill: the recognisers store every operand a shape names
// (also of the candidates that fail), and the split and peephole2 rules
// work on the same array with their replacements' slots, the slots their
// preparations are given and their scratches.  The rows of every kind
// count, so the bound errs only upwards.
int recognised_slots() {
  int n = 0;
  for (const row &r : rows) {
    n = std::max({n, r.n_operands, slots_named(r.shape)});
    for (const pattern *p : r.body) n = std::max(n, slots_named(p));
    for (const pattern *p : r.peep2_tail) n = std::max(n, slots_named(p));
    for (const peep2_scratch &s : r.peep2_scratches) n = std::max(n, s.opno + 1);
    for (const split_prep &prep : r.split_preps)
      for (const std::string &arg : prep.args)
        if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
          n = std::max(n, std::stoi(arg) + 1);
  }
  return n;
}

}  // namespace

extraction extraction_of(const row &r) {
  extraction e;
  if (!r.shape) return e;
  walker w{&e};
  slot_path path;
  w.walk(r.shape, path);
  e.operand_paths.resize(r.n_operands);
  return e;
}

void write_extract(const std::string &dir) {
  // Group the codes by their code text.
  std::map<std::string, std::vector<const row *>> groups;
  std::vector<std::string> order;
  std::map<std::string, std::string> texts;
  for (const row &r : rows) {
    if (r.code >= insn_pattern_codes || r.kind != ROW_INSN) continue;
    extraction e = extraction_of(r);
    std::string text;
    for (size_t n = 0; n < e.operand_paths.size(); n++) {
      std::string loc = slot_lvalue(r.shape, e.operand_paths[n]);
      text += "      r.operand_loc[" + std::to_string(n) + "] = &" + loc + ";\n";
      text += "      r.operand[" + std::to_string(n) + "] = " + loc + ";\n";
    }
    for (size_t k = 0; k < e.dups.size(); k++) {
      text += "      r.dup_loc[" + std::to_string(k) + "] = &" + slot_lvalue(r.shape, e.dups[k].second) + ";\n";
      text += "      r.dup_num[" + std::to_string(k) + "] = " + std::to_string(e.dups[k].first) + ";\n";
    }
    if (!groups.count(text)) order.push_back(text);
    groups[text].push_back(&r);
  }
  int slots = recognised_slots();
  FILE *f = open_output(dir, "insn-extract.cc");
  std::fprintf(f,
               "// Operand extraction: the operands of a recognised insn and their places.\n"
               "#include <cassert>\n\n"
               "#include \"core/diagnostic.h\"\n"
               "#include \"rtl/recog.h\"\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386.h\"\n\n"
               "namespace {\n\n"
               "// The top code and element count of each insn pattern, checked in the\n"
               "// checking build: extraction trusts the recogniser's match.\n"
               "[[maybe_unused]] bool top_fits(int code, rtx pattern) {\n"
               "  switch (code) {\n");
  for (const row &r : rows) {
    if (r.code >= insn_pattern_codes || r.kind != ROW_INSN) continue;
    const pattern *s = r.shape;
    std::string test = std::string("code_of(pattern) == ") + rtl_codes[s->code].enum_name;
    if (!std::strcmp(rtl_codes[s->code].name, "parallel"))
      test += " && rtx_vec_len(pattern, 0) == " + std::to_string(s->kids[0]->kids.size());
    std::fprintf(f, "    case %d: return %s;\n", r.code, test.c_str());
  }
  std::fprintf(f,
               "    default: return true;\n"
               "  }\n"
               "}\n\n"
               "// Whether every operand slot from `from` on is empty.\n"
               "[[maybe_unused]] bool slots_empty_from(int from) {\n"
               "  for (int i = from; i < max_recog_operands; i++)\n"
               "    if (recog_operands.operand[i] || recog_operands.operand_loc[i]) return false;\n"
               "  return true;\n"
               "}\n\n"
               "}  // namespace\n\n"
               "void insn_extract(rtx insn) {\n"
               "  recog_operand_data &r = recog_operands;\n"
               "  // Every slot is left empty but the insn's own.  Past the %d that the\n"
               "  // recognisers and rules reach, only asm extraction fills slots, and\n"
               "  // it notes the most it has filled.\n"
               "  static_assert(%d <= max_recog_operands);\n"
               "  for (int i = 0; i < %d; i++) {\n"
               "    r.operand[i] = nullptr;\n"
               "    r.operand_loc[i] = nullptr;\n"
               "  }\n"
               "  for (int i = %d; i < recog_asm_slots; i++) {\n"
               "    r.operand[i] = nullptr;\n"
               "    r.operand_loc[i] = nullptr;\n"
               "  }\n"
               "  assert(slots_empty_from(%d));\n"
               "  int code = insn_icode(insn);\n"
               "  if (code < -1 || code >= %d) report_internal_abort(\"insn-extract.c\", 1713, \"insn_extract\");\n"
               "  if (code == -1) fatal_bad_insn(insn, \"insn-extract.c\", 26, \"insn_extract\");\n"
               "  [[maybe_unused]] rtx pattern = insn_pattern(insn);\n"
               "  assert(top_fits(code, pattern));\n"
               "  switch (code) {\n",
               slots, slots, slots, slots, slots, insn_pattern_codes);
  for (const std::string &text : order) {
    for (const row *r : groups[text]) std::fprintf(f, "    case %d:  // %s\n", r->code, r->name.c_str());
    std::fprintf(f, "%s      break;\n", text.c_str());
  }
  for (const row &r : rows) {
    if (r.code >= insn_pattern_codes || r.kind != ROW_STUB) continue;
    std::fprintf(f, "    case %d:\n      report_internal_abort(\"insn-extract.c\", %d, %s);\n", r.code, r.code,
                 ("\"" + r.name + "\"").c_str());
  }
  std::fprintf(f, "  }\n}\n");
  close_output(f);
}

}  // namespace mdgen
