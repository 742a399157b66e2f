// The split rules of the description, read from their own files:
//
//   (split CODE "NAME" SHAPE [(cond C)] [(prep FUNCTION ARG...)]... [(repl PATTERN...)])
//   (split-family (shape SHAPE) [(cond C)] [(prep ...)]... [(repl ...)]
//     (members (CODE "NAME" [(VAR VALUE)]... [(cond C)] [(prep ...)]... [(repl ...)])...))
//
// CODE must be a split row of the table and NAME its name.  The rule
// matches SHAPE when C holds; its generator calls the preparations in
// order (hand-written functions split_prep_FUNCTION of target-i386, each
// given the operand array and the ARGs: integers, machine modes or rtx
// codes) and then emits the replacement, whose (match_dup N) (or a
// match_operand a placeholder brought in) is slot N of the operand array.
// A rule without preparations has a replacement naming only operands of
// its shape.
//
// In a family, each member binds upper-case placeholders (the substitution
// of mdgen.h, shared with the insn families of the rows).  A member's
// condition is added to the family's; its preparations or replacement
// replace the family's.
//
// The peephole2 rules are read the same way, from the forms
//
//   (peephole2 CODE "NAME" SHAPE [(next SHAPE)]... [(cond C)] [(scratch N POS LETTERS MODE)]...
//     [(prep FUNCTION ARG...)]... (repl PATTERN...))
//   (peephole2-family (shape SHAPE) ... (members (CODE "NAME" ...)...))
//
// naming a peephole2 row.  SHAPE matches the first insn of the window,
// each (next SHAPE) the insn after the one before; C is tested once all
// have matched.  Each scratch fills slot N with a register of the
// constraint LETTERS ("r", "q") and MODE free at window position POS,
// distinct from the rule's other scratches; the preparations
// (peep2_prep_FUNCTION of target-i386/i386-peep2.cc) then fill derived
// slots and may emit insns before the replacement.
#include "tools/mdgen/splits.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <cstring>

namespace mdgen {

namespace {

std::vector<bool> given;   // by insn code

// The parts of a rule, as forms still to be read (family parts already
// combined with a member's).
struct rule_parts {
  const node *where;
  int code;
  std::string name;
  const node *shape = nullptr;
  std::vector<const node *> conds;
  std::vector<const node *> preps;
  const node *repl = nullptr;
  bool own_preps = false;
  bool peep2 = false;
  std::vector<const node *> tails;      // (next SHAPE) of peephole2 rules
  std::vector<const node *> scratches;  // (scratch ...) of peephole2 rules
};

std::string prep_argument(const node *a) {
  if (a->integer_p()) return a->text;
  if (a->kind == NODE_SYMBOL) {
    if (find_mode(a->text) >= 0) return "int(" + a->text + ")";
    int c = find_rtl_code(a->text);
    if (c >= 0) return std::string("int(") + rtl_codes[c].enum_name + ")";
  }
  fatal_at(a, "a preparation takes integers, machine modes and rtx codes, found %s", node_text(a).c_str());
}

bool identifier_p(const std::string &s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!(c == '_' || std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))))
      return false;
  return true;
}

// Every slot a replacement names: operands of the shape unless a
// preparation may fill it; match_scratch stands in shapes only.
bool scratch_slot_p(const row &r, int opno) {
  for (const peep2_scratch &s : r.peep2_scratches)
    if (s.opno == opno) return true;
  return false;
}

void check_replacement(const pattern *p, const row &r) {
  if (!p) return;
  if (p->kind == PAT_SCRATCH) fatal_at(p->origin, "%s: a replacement names scratches with match_dup", r.name.c_str());
  if ((p->kind == PAT_DUP || p->kind == PAT_OPERAND || p->kind == PAT_OPERATOR) && r.split_preps.empty() &&
      p->opno >= r.n_operands && !scratch_slot_p(r, p->opno))
    fatal_at(p->origin, "%s: slot %d is no operand of the shape and no preparation fills it", r.name.c_str(), p->opno);
  for (const pattern *k : p->kids) check_replacement(k, r);
}

void make_rule(const rule_parts &parts) {
  if (parts.code < 0 || parts.code >= insn_code_count) fatal_at(parts.where, "insn code %d out of range", parts.code);
  row &r = rows[parts.code];
  if (r.kind != (parts.peep2 ? ROW_PEEP2 : ROW_SPLIT))
    fatal_at(parts.where, "insn code %d (\"%s\") is no %s row", parts.code, r.name.c_str(),
             parts.peep2 ? "peephole2" : "split");
  if (parts.name != r.name)
    fatal_at(parts.where, "insn code %d is named \"%s\", the table says \"%s\"", parts.code, parts.name.c_str(),
             r.name.c_str());
  const char *kind = parts.peep2 ? "peephole2" : "split";
  if (given[parts.code]) fatal_at(parts.where, "%s rule %d given twice", kind, parts.code);
  given[parts.code] = true;
  if (!parts.shape) fatal_at(parts.where, "%s: a %s rule needs a shape", r.name.c_str(), kind);
  r.shape = parse_pattern(parts.shape);
  if (r.shape->kind != PAT_RTX) fatal_at(parts.shape, "%s: a shape begins with an rtx code", r.name.c_str());
  for (const node *k : parts.scratches) {
    if (k->items.size() != 5 || !k->items[1]->integer_p() || !k->items[2]->integer_p() ||
        k->items[3]->kind != NODE_STRING || k->items[4]->kind != NODE_SYMBOL || find_mode(k->items[4]->text) < 0)
      fatal_at(k, "scratch takes a slot, a window position, constraint letters and a mode");
    peep2_scratch sc{static_cast<int>(k->items[1]->integer()), static_cast<int>(k->items[2]->integer()),
                     k->items[3]->text, find_mode(k->items[4]->text)};
    if (sc.opno < 0 || sc.opno > 8) fatal_at(k, "%s: scratch slot %d out of range", r.name.c_str(), sc.opno);
    if (sc.position < 0 || sc.position > static_cast<int>(parts.tails.size()) + 1)
      fatal_at(k, "%s: window position %d out of range", r.name.c_str(), sc.position);
    for (char c : sc.letters)
      if (c != 'r' && c != 'q') fatal_at(k, "%s: constraint letters r and q only", r.name.c_str());
    r.peep2_scratches.push_back(sc);
  }
  if (!parts.peep2) {
    operands_from_shape(r);
  } else {
    // The operands of every insn of the window and the scratches, one
    // numbering across them.
    for (const node *t : parts.tails) {
      r.peep2_tail.push_back(parse_pattern(t));
      if (r.peep2_tail.back()->kind != PAT_RTX) fatal_at(t, "%s: a shape begins with an rtx code", r.name.c_str());
    }
    pattern *first = r.shape;
    pattern all{};
    all.kind = PAT_VECTOR;
    all.kids.push_back(first);
    all.kids.insert(all.kids.end(), r.peep2_tail.begin(), r.peep2_tail.end());
    std::vector<pattern> scratches(r.peep2_scratches.size());
    for (size_t i = 0; i < scratches.size(); i++) {
      scratches[i].kind = PAT_SCRATCH;
      scratches[i].opno = r.peep2_scratches[i].opno;
      scratches[i].mode = r.peep2_scratches[i].mode;
      scratches[i].origin = parts.scratches[i];
      all.kids.push_back(&scratches[i]);
    }
    r.shape = &all;
    operands_from_shape(r, true);
    r.shape = first;
  }
  if (parts.peep2 && !parts.repl) fatal_at(parts.where, "%s: a peephole2 rule needs a replacement", r.name.c_str());
  for (const node *p : parts.preps) {
    if (p->items.size() < 2 || p->items[1]->kind != NODE_SYMBOL || !identifier_p(p->items[1]->text))
      fatal_at(p, "prep takes a function name and its arguments");
    split_prep sp;
    sp.function = p->items[1]->text;
    for (size_t i = 2; i < p->items.size(); i++) sp.args.push_back(prep_argument(p->items[i]));
    r.split_preps.push_back(sp);
  }
  if (parts.repl)
    for (size_t i = 1; i < parts.repl->items.size(); i++) r.body.push_back(parse_pattern(parts.repl->items[i]));
  if (r.body.empty() && r.split_preps.empty())
    fatal_at(parts.where, "%s: a split rule needs a preparation or a replacement", r.name.c_str());
  for (const pattern *b : r.body) check_replacement(b, r);
  if (const node *c = conjunction(parts.conds)) r.cond = parse_condition(c, r.n_operands);
}

// Reads the optional parts (cond, prep, repl) of a rule or family from
// the items of a form starting at `from`; placeholder bindings go to
// `b` when given.
void read_parts(const node *form, size_t from, rule_parts &parts, bindings *b, const node **members) {
  for (size_t i = from; i < form->items.size(); i++) {
    const node *k = form->items[i];
    const std::string &h = k->head();
    if (h == "cond") {
      if (k->items.size() != 2) fatal_at(k, "cond takes one condition");
      parts.conds.push_back(k->items[1]);
    } else if (h == "prep") {
      if (!parts.own_preps) parts.preps.clear();
      parts.own_preps = true;
      parts.preps.push_back(k);
    } else if (h == "repl") {
      parts.repl = k;
    } else if (h == "next" && parts.peep2) {
      if (k->items.size() != 2) fatal_at(k, "next takes one pattern");
      parts.tails.push_back(k->items[1]);
    } else if (h == "scratch" && parts.peep2) {
      parts.scratches.push_back(k);
    } else if (h == "shape" && members) {
      if (k->items.size() != 2) fatal_at(k, "shape takes one pattern");
      parts.shape = k->items[1];
    } else if (h == "members" && members) {
      *members = k;
    } else if (b && placeholder_p(h) && k->items.size() == 2) {
      if (b->count(h)) fatal_at(k, "%s bound twice", h.c_str());
      (*b)[h] = k->items[1];
    } else {
      fatal_at(k, "unexpected %s in a %s rule", node_text(k).substr(0, 40).c_str(), parts.peep2 ? "peephole2" : "split");
    }
  }
}

int rule_code(const node *n) {
  if (!n->integer_p()) fatal_at(n, "insn code expected, found %s", node_text(n).c_str());
  return static_cast<int>(n->integer());
}

std::string rule_name(const node *n) {
  if (n->kind != NODE_STRING) fatal_at(n, "rule name expected");
  return n->text;
}

void split_form(const node *f, bool peep2) {
  if (f->items.size() < 4) fatal_at(f, "%s takes a code, a name and a shape", f->head().c_str());
  rule_parts parts;
  parts.peep2 = peep2;
  parts.where = f;
  parts.code = rule_code(f->items[1]);
  parts.name = rule_name(f->items[2]);
  parts.shape = f->items[3];
  read_parts(f, 4, parts, nullptr, nullptr);
  make_rule(parts);
}

void family_form(const node *f, bool peep2) {
  rule_parts family;
  family.peep2 = peep2;
  family.where = f;
  const node *members = nullptr;
  read_parts(f, 1, family, nullptr, &members);
  family.own_preps = false;
  if (!family.shape || !members) fatal_at(f, "%s takes a shape and members", f->head().c_str());
  for (size_t i = 1; i < members->items.size(); i++) {
    const node *m = members->items[i];
    if (!m->is_list() || m->items.size() < 2) fatal_at(m, "member (CODE NAME ...) expected");
    rule_parts parts = family;
    parts.where = m;
    parts.code = rule_code(m->items[0]);
    parts.name = rule_name(m->items[1]);
    bindings b;
    read_parts(m, 2, parts, &b, nullptr);
    parts.shape = substitute(parts.shape, b);
    for (const node *&c : parts.conds) c = substitute(c, b);
    for (const node *&p : parts.preps) p = substitute(p, b);
    for (const node *&t : parts.tails) t = substitute(t, b);
    for (const node *&k : parts.scratches) k = substitute(k, b);
    if (parts.repl) parts.repl = substitute(parts.repl, b);
    make_rule(parts);
  }
}

// The split rows that no matcher returns: generators of the 64-bit forms,
// of a rule whose shape is never returned, and four of the peephole2
// window; they stand by name only.
const char *const rows_without_rules[] = {
    "cmpsf+1",  "movdi+1",        "movdi+2",    "movsf-3",   "movsf-2",       "movdi+3",    "movsf-1",  "movdf-1",
    "movdf+2",  "zero_extendhisi2-3", "zero_extendsidi2+1", "extendsidi2+5", "extendsfdf2-4", "extendsfdf2-1",
    "addsi3+2", "addsi3+4",       "addhi3-4",   "addhi3-3",  "divmoddi4+1",   "divmodsi4+2", "negdf2+3", "one_cmpldi2+1",
    "ashldi3+1",
};

}  // namespace

void load_splits(const std::vector<const char *> &files) {
  given.assign(insn_code_count, false);
  for (const char *file : files) {
    for (const node *form : read_file(file)) {
      if (form->head() == "split" || form->head() == "peephole2")
        split_form(form, form->head() == "peephole2");
      else if (form->head() == "split-family" || form->head() == "peephole2-family")
        family_form(form, form->head() == "peephole2-family");
      else
        fatal_at(form, "unknown form %s", node_text(form).substr(0, 40).c_str());
    }
  }
}

int check_split_rules() {
  int failures = 0;
  int rules = 0, split_rows = 0;
  for (const row &r : rows) {
    if (r.kind != ROW_SPLIT) continue;
    split_rows++;
    bool listed = false;
    for (const char *name : rows_without_rules) listed |= r.name == name;
    if (split_rule_p(r)) rules++;
    if (listed == split_rule_p(r)) {
      std::fprintf(stderr, "mdgen --check: split row %d %s %s\n", r.code, r.name.c_str(),
                   listed ? "stands by name only but has a rule" : "has no rule");
      failures++;
    }
  }
  if (rules != 146) {
    std::fprintf(stderr, "mdgen --check: split rules: %d, expected 146\n", rules);
    failures++;
  }
  if (split_rows != 169) {
    std::fprintf(stderr, "mdgen --check: split rows: %d, expected 169\n", split_rows);
    failures++;
  }
  return failures;
}

void write_rule_generator_body(FILE *f, const row &r, const char *prefix) {
  std::vector<std::string> calls;
  for (const split_prep &p : r.split_preps) {
    std::string call = prefix + p.function + "(operands, {";
    for (size_t i = 0; i < p.args.size(); i++) call += (i ? ", " : "") + p.args[i];
    calls.push_back(call + "})");
  }
  std::vector<std::string> body;
  std::set<int> used;
  for (const pattern *b : r.body)
    body.push_back(std::string(emitter_of(b)) + "(" + build_expression(b, true, &used) + ");");
  write_sequence_statements(f, calls, body);
  std::fprintf(f, "}\n\n");
}

}  // namespace mdgen
