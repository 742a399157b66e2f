// The rows of the description: one per insn code, built from the forms
//
//   (insn CODE NAME SHAPE [(cond C)])
//   (family (shape SHAPE) [(cond C)] (members (CODE NAME [(VAR VALUE)]... [(cond C)])...))
//   (insn-stub CODE NAME [(params N)] [(clobbers (ELEMENT CLOBBER)...)])
//   (expand CODE NAME [(operands OPERAND...)] [(cond C)]
//           (direct PATTERN) | (prep [none]) [(body PATTERN...)])
//   (split CODE)   (peep2 CODE)
//
// and checked against the list of names in code order.
#include <algorithm>
#include <cstring>
#include <deque>
#include <set>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

// Builds the table of rows, one per insn code, from the parsed forms of the description.
// load_description reads the name list, sizes the table and passes each top-level form to the
// loader, which claims the row of its code, turns shapes and bodies into pattern trees and derives
// operands, counts and clobbers from those trees. Conditions are only noted while files are read;
// they are parsed afterwards in code order, and split and peephole2 rows get their names last,
// when their neighbours are known. An inconsistency found on the way ends the run through fatal or
// fatal_at, so no step has to cope with a rejected row.
std::vector<row> rows;

namespace {

// Owns the pattern nodes until the program ends. A deque keeps the addresses of its elements when
// it grows at the end, which matters because parse_pattern holds a node while parsing its kids,
// and kids are plain pointers into this store.
std::deque<pattern> pattern_store;

pattern *new_pattern(pattern_kind kind, const node *origin) {
  pattern_store.push_back(pattern{});
  pattern *p = &pattern_store.back();
  p->kind = kind;
  p->origin = origin;
  return p;
}

// The names check_predicate accepts; a shape that uses a predicate missing here is fatal, so a new
// predicate must be entered here as well. Operator predicates need the suffix tested by
// operator_predicate_p too, except pred_comparison.
const char *const predicate_names[] = {
    // The general predicates of the operand machinery.
    "pred_general", "pred_address", "pred_register", "pred_scratch", "pred_immediate", "pred_const_int",
    "pred_nonimmediate", "pred_nonmemory", "pred_push", "pred_memory", "pred_comparison",
    // The target's own.
    "rex64_general_operand", "rex64_szext_general_operand", "rex64_nonmemory_operand",
    "movabs_address_operand", "rex64_szext_nonmemory_operand", "rex64_immediate_operand",
    "zext_imm32_operand", "const_int_1_operand", "const_1_to_31_operand", "symbolic_operand",
    "pic_symbolic_operand", "call_insn_operand", "symbol_address_operand", "const0_operand",
    "const1_operand", "const248_operand", "inc_dec_operand", "doubleword_shift_operand",
    "general_no_elim_operand", "nonmemory_no_elim_operand", "byte_reg_operand", "ext_register_operand",
    "fp_compare_expander_operand", "compare_si_operand", "memory_displacement_operand",
    "long_memory_operand", "aligned_operand",
    // Operator predicates.
    "sse_comparison_operator", "flags_comparison_operator", "fcmov_comparison_operator",
    "promotable_binary_operator", "binary_fp_operator", "arith_or_logical_operator", "mult_operator",
    "div_operator",
};

// Splits "code:MODE" into its parts; the mode is -1 when none is written.
void split_head(const node *h, std::string &code, int &mode) {
  const std::string &t = h->text;
  // Without a colon, substr(0, npos) yields the whole symbol and the mode stays -1. For instance
  // "plus:SI" gives "plus" and the number of SI, while "parallel" gives "parallel" and -1.
  size_t colon = t.find(':');
  code = t.substr(0, colon);
  mode = -1;
  if (colon != std::string::npos) {
    mode = find_mode(t.substr(colon + 1));
    if (mode < 0) fatal_at(h, "unknown machine mode in %s", t.c_str());
  }
}

int operand_number(const node *n) {
  if (!n->integer_p()) fatal_at(n, "operand number expected, found %s", node_text(n).c_str());
  int64_t v = n->integer();
  if (v < 0 || v > 29) fatal_at(n, "operand number %lld out of range", static_cast<long long>(v));
  return static_cast<int>(v);
}

// Appends the parsed elements to the kids of `p` itself. The caller decides whether `p` is a
// PAT_VECTOR of its own or the operator that owns the elements.
void parse_vector(const node *n, pattern *p) {
  if (n->kind != NODE_VECTOR) fatal_at(n, "vector expected, found %s", node_text(n).c_str());
  for (const node *k : n->items) p->kids.push_back(parse_pattern(k));
}

void check_predicate(const node *n, const std::string &name) {
  if (!known_predicate(name)) fatal_at(n, "unknown predicate %s", name.c_str());
}

}  // namespace

// Recursive descent over one form. The match_* heads are handled first because they are not looked
// up as rtx codes; any other head must be a known code, and the letters of its format decide how
// many arguments it takes and how each is parsed.
pattern *parse_pattern(const node *n) {
  if (n->kind == NODE_VECTOR) {
    pattern *p = new_pattern(PAT_VECTOR, n);
    parse_vector(n, p);
    return p;
  }
  if (n->kind != NODE_LIST || n->items.empty() || n->items[0]->kind != NODE_SYMBOL)
    fatal_at(n, "rtx expected, found %s", node_text(n).c_str());
  std::string code;
  int mode;
  split_head(n->items[0], code, mode);
  size_t argc = n->items.size() - 1;
  auto arg = [&](size_t i) { return n->items[i + 1]; };
  if (code == "match_operand" || code == "match_scratch") {
    pattern *p = new_pattern(code == "match_operand" ? PAT_OPERAND : PAT_SCRATCH, n);
    p->mode = mode;
    if (argc < 1) fatal_at(n, "%s without an operand number", code.c_str());
    p->opno = operand_number(arg(0));
    // A predicate is taken only directly after the number and only for match_operand; a constraint
    // string only as the last argument. Thus (match_operand:SI 1 pred_general "rm") fills both,
    // (match_operand:SI 1 "rm") leaves the predicate empty, and a string followed by a symbol is
    // fatal.
    for (size_t i = 1; i < argc; i++) {
      const node *a = arg(i);
      if (a->kind == NODE_STRING && p->constraint.empty() && i == argc - 1) {
        p->constraint = a->text;
      } else if (a->kind == NODE_SYMBOL && p->predicate.empty() && p->kind == PAT_OPERAND && i == 1) {
        check_predicate(a, a->text);
        p->predicate = a->text;
      } else {
        fatal_at(a, "unexpected %s in %s", node_text(a).c_str(), code.c_str());
      }
    }
    if (p->kind == PAT_SCRATCH && mode < 0) fatal_at(n, "match_scratch without a mode");
    return p;
  }
  if (code == "match_operator") {
    pattern *p = new_pattern(PAT_OPERATOR, n);
    p->mode = mode;
    if (argc != 3) fatal_at(n, "match_operator takes a number, a predicate and a vector");
    p->opno = operand_number(arg(0));
    if (arg(1)->kind != NODE_SYMBOL) fatal_at(arg(1), "predicate expected");
    check_predicate(arg(1), arg(1)->text);
    p->predicate = arg(1)->text;
    // The elements become direct kids of the operator, with no PAT_VECTOR between as in an 'E'
    // slot. A slot path through an operator is therefore one index shorter than one through a
    // vector slot.
    parse_vector(arg(2), p);
    return p;
  }
  if (code == "match_dup") {
    pattern *p = new_pattern(PAT_DUP, n);
    if (argc != 1 || mode >= 0) fatal_at(n, "match_dup takes one operand number");
    p->opno = operand_number(arg(0));
    return p;
  }
  int c = find_rtl_code(code);
  if (c < 0 || rtl_codes[c].rtx_class == 'm' || rtl_codes[c].rtx_class == 'i')
    fatal_at(n, "unknown rtx code %s", code.c_str());
  pattern *p = new_pattern(PAT_RTX, n);
  p->code = c;
  p->mode = mode;
  const char *format = rtl_codes[c].format;
  size_t wanted = 0;
  // Only letters other than '0' need a written argument. A format "i0e" would want two arguments
  // and still produce three kids.
  for (const char *f = format; *f; f++)
    if (*f != '0') wanted++;
  if (argc != wanted) fatal_at(n, "%s takes %zu operands, %zu given", code.c_str(), wanted, argc);
  size_t a = 0;
  for (const char *f = format; *f; f++) {
    switch (*f) {
      case '0':
        // The null kid keeps each kid's index equal to the position of its letter in the format,
        // which slot paths count on. Code that walks the kids must accept null for this reason.
        p->kids.push_back(nullptr);
        break;
      case 'e':
      case 'u':
        p->kids.push_back(parse_pattern(arg(a++)));
        break;
      case 'E': {
        pattern *v = new_pattern(PAT_VECTOR, arg(a));
        parse_vector(arg(a++), v);
        p->kids.push_back(v);
        break;
      }
      case 'i':
      case 'w': {
        const node *k = arg(a++);
        if (!k->integer_p()) fatal_at(k, "integer expected in %s", code.c_str());
        pattern *v = new_pattern(PAT_INT, k);
        v->value = k->integer();
        p->kids.push_back(v);
        break;
      }
      default:
        fatal_at(n, "operand letter %c of %s is not supported in shapes", *f, code.c_str());
    }
  }
  // Lifts the integer to the const_int node itself. Other codes keep it in the slot, so a hard
  // register's number is read from kids[0]->value.
  if (code == "const_int") p->value = p->kids[0]->value;
  return p;
}

namespace {

// ---------------------------------------------------------------------
// Operands, duplicates and clobbers of a shape.

struct scan_state {
  const node *origin;
  std::map<int, pattern *> defs;   // operand number -> its defining node
  std::map<int, int> strict;       // operand number -> inside strict_low_part
  int dups = 0;
  // Collected during the walk and checked after it, because a match_dup may be met before the
  // operand it repeats.
  std::vector<int> dup_numbers;
};

// Visits a node before its kids and records definitions and duplicates. The kids of an operator
// are scanned too, so operands nested in a match_operator count like the others.
void scan(pattern *p, scan_state &s, bool in_strict_low) {
  if (!p) return;
  switch (p->kind) {
    case PAT_OPERAND:
    case PAT_SCRATCH:
    case PAT_OPERATOR:
      if (s.defs.count(p->opno)) fatal_at(p->origin, "operand %d defined twice", p->opno);
      s.defs[p->opno] = p;
      s.strict[p->opno] = in_strict_low;
      break;
    case PAT_DUP:
      s.dups++;
      s.dup_numbers.push_back(p->opno);
      break;
    default:
      break;
  }
  // The flag comes from this node alone, not from `in_strict_low`, so it reaches only the direct
  // kids of a strict_low_part. An operand deeper down, say inside a subreg there, is not marked.
  bool strict = p->kind == PAT_RTX && !std::strcmp(rtl_codes[p->code].name, "strict_low_part");
  for (pattern *k : p->kids) scan(k, s, strict);
}

// The operand row of an operand's defining node; scratches (which must
// follow the plain operands of a row with a generator) are counted.
operand_row operand_row_of(const row &r, const pattern *d, int &scratches) {
  operand_row o;
  if (d->kind == PAT_SCRATCH) {
    o.predicate = "pred_scratch";
    o.eliminable = 0;
    scratches++;
  } else {
    // A generator's parameters are the operand numbers below n_params, so a named row must have
    // its scratches at the end. Plain operands 0 and 1 with scratch 2 give two parameters; scratch
    // 1 before plain operand 2 is fatal. The check depends on callers passing the operands in
    // number order with one shared counter.
    if (scratches && r.named())
      fatal_at(d->origin, "%s: match_scratch below the plain operand %d", r.name.c_str(), d->opno);
    o.predicate = d->predicate;
    if (d->kind == PAT_OPERATOR) o.eliminable = 0;
  }
  o.constraint = d->constraint;
  o.mode = d->mode < 0 ? 0 : d->mode;
  return o;
}

int count_alternatives(const std::string &constraint) {
  // An empty constraint gives 0, meaning it has no say in the number of alternatives; otherwise it
  // is the commas plus one, so "=r,m" gives 2.
  if (constraint.empty()) return 0;
  return 1 + static_cast<int>(std::count(constraint.begin(), constraint.end(), ','));
}

}  // namespace

// Collects the defining nodes with scan and then lays out the rows by operand number. The row's
// name must be set beforehand, since operand_row_of consults r.named(). Rows are appended, so a
// row's operands must be empty on entry.
void operands_from_shape(row &r, bool gaps) {
  scan_state s;
  s.origin = r.origin;
  scan(r.shape, s, false);
  // The count follows the highest number, not the number of definitions: operands 0 and 2 give n =
  // 3, and the hole at 1 is fatal unless `gaps` is set. The map is ordered, so its last key is the
  // highest.
  int n = s.defs.empty() ? 0 : s.defs.rbegin()->first + 1;
  for (int i = 0; i < n; i++)
    if (!s.defs.count(i) && !gaps) fatal_at(r.origin, "%s: operand %d is missing", r.name.c_str(), i);
  for (int d : s.dup_numbers)
    if (!s.defs.count(d)) fatal_at(r.origin, "%s: match_dup %d of no operand", r.name.c_str(), d);
  r.n_operands = n;
  r.n_dups = s.dups;
  if (r.n_dups > 4) fatal_at(r.origin, "%s: %d duplicates, at most 4 fit", r.name.c_str(), r.n_dups);
  int scratches = 0;
  for (int i = 0; i < n; i++) {
    // A hole gets a default row and is not counted as a scratch, so it still counts towards
    // n_params.
    if (!s.defs.count(i)) {
      r.operands.push_back(operand_row{});
      continue;
    }
    operand_row o = operand_row_of(r, s.defs[i], scratches);
    o.strict_low = s.strict[i];
    r.operands.push_back(o);
  }
  r.n_params = n - scratches;
  // Constraints that are not empty must agree on their alternatives: "=r,m" with "ri,r" gives 2,
  // while "=r,m" with "r" is fatal. Expanders follow a looser rule in expand_form.
  int alternatives = 0;
  for (const operand_row &o : r.operands) {
    int a = count_alternatives(o.constraint);
    if (!a) continue;
    if (alternatives && a != alternatives)
      fatal_at(r.origin, "%s: constraints of %d and %d alternatives", r.name.c_str(), alternatives, a);
    alternatives = a;
  }
  r.n_alternatives = alternatives;
}

namespace {

// Null and nodes that are not PAT_RTX answer false before rtl_codes is indexed, since their code
// is -1.
bool code_is(const pattern *p, const char *name) {
  return p && p->kind == PAT_RTX && !std::strcmp(rtl_codes[p->code].name, name);
}

// The trailing clobbers of a PARALLEL shape that the recogniser may find
// missing: hard registers and match_scratch operands.
void clobbers_from_shape(row &r) {
  if (!code_is(r.shape, "parallel")) return;
  // The only slot of a PARALLEL is its vector, so the elements are two levels down: kids[0] is the
  // PAT_VECTOR and its kids are the elements.
  const std::vector<pattern *> &v = r.shape->kids[0]->kids;
  // Walks back from the end and stops at the first element that does not qualify, so only an
  // unbroken trailing run is taken. In [set, clobber of a match_operand, clobber of a reg] `first`
  // ends at 2 and one entry, for element 2, is made.
  int first = static_cast<int>(v.size());
  while (first > 0) {
    const pattern *e = v[first - 1];
    if (!code_is(e, "clobber")) break;
    const pattern *x = e->kids[0];
    if (!(code_is(x, "reg") || x->kind == PAT_SCRATCH)) break;
    first--;
  }
  for (int i = first; i < static_cast<int>(v.size()); i++) {
    const pattern *x = v[i]->kids[0];
    clobber_entry c;
    c.element = i;
    c.scratch = x->kind == PAT_SCRATCH;
    c.mode = x->mode < 0 ? 0 : x->mode;
    c.regno = c.scratch ? -1 : static_cast<int>(x->kids[0]->value);
    r.clobbers.push_back(c);
  }
}

// ---------------------------------------------------------------------
// Forms.

const node *item_named(const node *form, const char *name, size_t from) {
  // Returns the first item with that head, or null. Later items of the same name go unnoticed
  // here, so a caller that allows just one has to check for that itself.
  for (size_t i = from; i < form->items.size(); i++)
    if (form->items[i]->head() == name) return form->items[i];
  return nullptr;
}

int code_of_form(const node *n) {
  if (!n->integer_p()) fatal_at(n, "insn code expected, found %s", node_text(n).c_str());
  int64_t v = n->integer();
  if (v < 0 || v >= insn_code_count) fatal_at(n, "insn code %lld out of range", static_cast<long long>(v));
  return static_cast<int>(v);
}

std::string name_of_form(const node *n) {
  if (n->kind != NODE_STRING) fatal_at(n, "pattern name expected");
  return n->text;
}

struct loader {
  std::vector<std::string> names;
  std::vector<bool> seen;
  int last_code_of_file = -1;   // codes of the previous file
  int file_low = 0, file_high = -1;
  int previous = -1;            // first code of the previous form of this file
  // The condition of each row, parsed once every file is read, in code
  // order: the generated condition functions are numbered in the order of
  // the rows that first use them, wherever a family puts its members.
  std::vector<const node *> conds;

  // Each row is claimed exactly once. The reference stays valid because load_description gives
  // `rows` its full size before the first form and does not resize it afterwards.
  row &claim(int code, const node *where) {
    if (seen[code]) fatal_at(where, "insn code %d given twice", code);
    // Compares with the highest code of the earlier files, which is updated only at the end of a
    // file. Within one file the codes of a family and of the forms after it may therefore
    // interleave.
    if (code <= last_code_of_file)
      fatal_at(where, "insn code %d out of order: an earlier file reaches %d", code, last_code_of_file);
    seen[code] = true;
    file_high = std::max(file_high, code);
    row &r = rows[code];
    r.code = code;
    r.origin = where;
    return r;
  }

  // Sees only the first code of each form. After a family with members 10, 14 and 20, an insn at
  // 12 passes, as 12 is not below 10. An equal code passes too and is caught by claim as given
  // twice.
  void order(int code, const node *where) {
    if (code < previous) fatal_at(where, "insn code %d out of order after %d", code, previous);
    previous = code;
  }

  // The row of a form that begins (KIND CODE "NAME" ...).
  row &start_row(const node *f, row_kind kind, size_t least_items) {
    if (f->items.size() < least_items) fatal_at(f, "%s is incomplete", f->head().c_str());
    int code = code_of_form(f->items[1]);
    order(code, f);
    row &r = claim(code, f);
    r.kind = kind;
    r.name = name_of_form(f->items[2]);
    check_name(r, f);
    // The table has two parts: insns and stubs lie below insn_pattern_codes, expanders at or above
    // it. An insn at 833 and an expander at 834 pass; exchanged, both are fatal. Split and
    // peephole2 rows do not come through here and are checked in split_form.
    if ((code < insn_pattern_codes) != (kind != ROW_EXPAND))
      fatal_at(f, "%s at the code %d of the other part of the table", f->head().c_str(), code);
    return r;
  }

  void check_name(const row &r, const node *where) {
    if (r.name != names[r.code])
      fatal_at(where, "insn code %d is named \"%s\", the list says \"%s\"", r.code, r.name.c_str(),
               names[r.code].c_str());
  }

  void finish_insn(row &r, const node *cond) {
    operands_from_shape(r);
    clobbers_from_shape(r);
    // The condition is only noted here and parsed by load_description once the files are read.
    if (cond) conds[r.code] = cond;
    // Needed for family members, which claim their rows without start_row and so miss its check of
    // the two parts.
    if (r.code >= insn_pattern_codes) fatal_at(r.origin, "%s at the expander code %d", r.name.c_str(), r.code);
  }

  void insn_form(const node *f) {
    if (f->items.size() > 5) fatal_at(f, "insn takes a code, a name, a shape and a condition");
    row &r = start_row(f, ROW_INSN, 4);
    r.shape = parse_pattern(f->items[3]);
    const node *c = f->items.size() == 5 ? f->items[4] : nullptr;
    if (c && c->head() != "cond") fatal_at(c, "cond expected");
    if (c && c->items.size() != 2) fatal_at(c, "cond takes one condition");
    finish_insn(r, c ? c->items[1] : nullptr);
  }

  // A family: its members in code order, each binding the placeholders
  // of the shape and adding its own condition to the family's.
  void family_form(const node *f) {
    const node *shape = item_named(f, "shape", 1);
    const node *members = item_named(f, "members", 1);
    const node *c = item_named(f, "cond", 1);
    if (!shape || shape->items.size() != 2 || !members) fatal_at(f, "family takes a shape and members");
    if (c && c->items.size() != 2) fatal_at(c, "cond takes one condition");
    // Compares pointers, not heads, so a second shape, cond or members item is rejected along with
    // unknown ones: item_named returned only the first of each.
    for (size_t i = 1; i < f->items.size(); i++)
      if (f->items[i] != shape && f->items[i] != members && f->items[i] != c)
        fatal_at(f->items[i], "unexpected %s in a family", node_text(f->items[i]).substr(0, 40).c_str());
    int last = -1;
    for (size_t i = 1; i < members->items.size(); i++) {
      const node *m = members->items[i];
      if (!m->is_list() || m->items.size() < 2) fatal_at(m, "member (CODE NAME [(VAR VALUE)]... [(cond C)]) expected");
      int code = code_of_form(m->items[0]);
      // Only the first member is held against the previous form; the test below then makes the
      // members rise strictly among themselves.
      if (last < 0) order(code, m);
      if (code <= last) fatal_at(m, "member code %d out of order", code);
      last = code;
      row &r = claim(code, m);
      r.kind = ROW_INSN;
      r.name = name_of_form(m->items[1]);
      check_name(r, m);
      bindings b;
      std::vector<const node *> conds;
      if (c) conds.push_back(c->items[1]);
      for (size_t j = 2; j < m->items.size(); j++) {
        const node *k = m->items[j];
        const std::string &h = k->head();
        if (h == "cond" && k->items.size() == 2) {
          conds.push_back(k->items[1]);
        } else if (placeholder_p(h) && k->items.size() == 2) {
          if (b.count(h)) fatal_at(k, "%s bound twice", h.c_str());
          b[h] = k->items[1];
        } else {
          fatal_at(k, "unexpected %s in a family member", node_text(k).substr(0, 40).c_str());
        }
      }
      // Placeholders are replaced in the family's condition as well as in the member's own. The
      // family's term stays first in the conjunction, followed by the member's terms as written;
      // with no terms at all the conjunction is null and the row has no condition.
      for (const node *&k : conds) k = substitute(k, b);
      // The shape is substituted and parsed anew for each member, so the rows get separate pattern
      // trees with their own modes and operands.
      r.shape = parse_pattern(substitute(shape->items[1], b));
      finish_insn(r, conjunction(conds));
    }
  }

  void stub_form(const node *f) {
    row &r = start_row(f, ROW_STUB, 3);
    for (size_t i = 3; i < f->items.size(); i++) {
      const node *k = f->items[i];
      if (k->head() == "params" && k->items.size() == 2 && k->items[1]->integer_p()) {
        r.n_params = static_cast<int>(k->items[1]->integer());
        if (r.n_params < 0 || r.n_params > 9) fatal_at(k, "parameter count out of range");
      } else if (k->head() == "clobbers") {
        for (size_t j = 1; j < k->items.size(); j++) {
          const node *e = k->items[j];
          if (!e->is_list() || e->items.size() != 2 || !e->items[0]->integer_p())
            fatal_at(e, "clobber (ELEMENT (reg:M N)) or (ELEMENT (scratch:M)) expected");
          pattern *x = parse_pattern(e->items[1]);
          clobber_entry c;
          c.element = static_cast<int>(e->items[0]->integer());
          if (code_is(x, "reg") && x->mode >= 0) {
            c.scratch = false;
            c.regno = static_cast<int>(x->kids[0]->value);
          } else if (code_is(x, "scratch") && x->mode >= 0) {
            c.scratch = true;
            c.regno = -1;
          } else {
            fatal_at(e, "a clobber is a hard register or a scratch with a mode");
          }
          c.mode = x->mode;
          // The first entry may start at any element, but each later one must follow directly:
          // elements 1 and 2 pass, 1 and 3 are fatal. This matches the unbroken run that
          // clobbers_from_shape takes from a full shape.
          if (!r.clobbers.empty() && c.element != r.clobbers.back().element + 1)
            fatal_at(e, "clobbers stand in consecutive elements");
          r.clobbers.push_back(c);
        }
      } else {
        fatal_at(k, "unexpected %s in insn-stub", node_text(k).c_str());
      }
    }
    if (!r.named() && r.n_params) fatal_at(f, "a pattern without a generator has no parameters");
    // A stub has no shape to derive operands from, so it gets one default row for each parameter.
    r.n_operands = r.n_params;
    r.operands.assign(r.n_params, operand_row{});
  }

  void expand_form(const node *f) {
    row &r = start_row(f, ROW_EXPAND, 4);
    scan_state s;
    const node *cond_form = nullptr;
    bool seen_prep = false;
    for (size_t i = 3; i < f->items.size(); i++) {
      const node *k = f->items[i];
      const std::string &h = k->head();
      if (h == "operands") {
        for (size_t j = 1; j < k->items.size(); j++) {
          pattern *p = parse_pattern(k->items[j]);
          if (p->kind != PAT_OPERAND && p->kind != PAT_SCRATCH) fatal_at(k->items[j], "operand expected");
          // Numbers must run 0, 1, 2 and so on without holes; the row count below is taken from
          // the size of the map and depends on it.
          if (p->opno != static_cast<int>(j - 1)) fatal_at(k->items[j], "operands are listed in number order");
          s.defs[p->opno] = p;
        }
      } else if (h == "cond") {
        cond_form = k;
      } else if (h == "direct") {
        if (k->items.size() != 2) fatal_at(k, "direct takes one pattern");
        r.direct = true;
        r.body.push_back(parse_pattern(k->items[1]));
      } else if (h == "prep") {
        seen_prep = true;
        // A bare (prep) selects a preparation function, (prep none) selects none. Both set
        // `seen_prep`, which is what tells such an expander from a direct one.
        if (k->items.size() == 1) r.prep = PREP_FUNCTION;
        else if (k->items.size() == 2 && k->items[1]->is_symbol("none")) r.prep = PREP_NONE;
        else fatal_at(k, "prep takes nothing or none");
      } else if (h == "body") {
        for (size_t j = 1; j < k->items.size(); j++) r.body.push_back(parse_pattern(k->items[j]));
      } else {
        fatal_at(k, "unexpected %s in expand", node_text(k).c_str());
      }
    }
    // Equal flags mean that both a direct pattern and a preparation were given, or neither; either
    // case is fatal.
    if (r.direct == seen_prep) fatal_at(f, "%s: an expander is either direct or has a preparation", r.name.c_str());
    if (!seen_prep && r.body.size() != 1) fatal_at(f, "%s: a direct expander has one pattern", r.name.c_str());
    if (seen_prep && r.prep == PREP_NONE && r.body.empty())
      fatal_at(f, "%s: an expander without preparation needs a body", r.name.c_str());
    int n = static_cast<int>(s.defs.size());
    int scratches = 0;
    for (int i = 0; i < n; i++) r.operands.push_back(operand_row_of(r, s.defs[i], scratches));
    r.n_operands = n;
    r.n_params = n - scratches;
    // An operand standing inside strict_low_part in the body is marked so.
    struct strict_finder {
      static void walk(const pattern *p, bool inside, row &r) {
        if (!p) return;
        // A match_dup at or above n_operands refers to a slot that the preparation fills and that
        // has no operand row, so the bound keeps the index inside the vector.
        if (p->kind == PAT_DUP && inside && p->opno < r.n_operands) r.operands[p->opno].strict_low = 1;
        bool now = code_is(p, "strict_low_part");
        for (const pattern *k : p->kids) walk(k, now, r);
      }
    };
    for (const pattern *b : r.body) strict_finder::walk(b, false, r);
    int alternatives = 0;
    bool comma = false;
    for (const operand_row &o : r.operands) {
      // Unlike insns, expanders need not agree on the count: the largest wins, and it is kept only
      // if some constraint has a comma. "=r" and "r" alone give 0, while "=r,m" and "r" give 2.
      alternatives = std::max(alternatives, count_alternatives(o.constraint));
      if (o.constraint.find(',') != std::string::npos) comma = true;
    }
    r.n_alternatives = comma ? alternatives : 0;
    // Body references: match_dup of an operand, of a preparation-filled
    // slot beyond the operands, or a match_scratch of a listed scratch.
    struct body_check {
      static void walk(const pattern *p, const row &r, const scan_state &s) {
        if (!p) return;
        if (p->kind == PAT_OPERAND || p->kind == PAT_OPERATOR)
          fatal_at(p->origin, "%s: bodies name operands with match_dup", r.name.c_str());
        if (p->kind == PAT_SCRATCH) {
          auto it = s.defs.find(p->opno);
          if (it == s.defs.end() || it->second->kind != PAT_SCRATCH || it->second->mode != p->mode)
            fatal_at(p->origin, "%s: match_scratch %d is not a listed scratch", r.name.c_str(), p->opno);
        }
        // Without a preparation only the parameters have values, so a match_dup must stay below
        // n_params; even a listed scratch cannot be named by match_dup then, only by
        // match_scratch.
        if (p->kind == PAT_DUP && r.prep == PREP_NONE && p->opno >= r.n_params)
          fatal_at(p->origin, "%s: operand %d has nobody to fill it", r.name.c_str(), p->opno);
        for (const pattern *k : p->kids) walk(k, r, s);
      }
    };
    for (const pattern *b : r.body) body_check::walk(b, r, s);
    if (cond_form) {
      if (cond_form->items.size() != 2) fatal_at(cond_form, "cond takes one condition");
      conds[r.code] = cond_form->items[1];
    }
  }

  void split_form(const node *f, row_kind kind) {
    if (f->items.size() != 2) fatal_at(f, "%s takes its code", f->head().c_str());
    int code = code_of_form(f->items[1]);
    order(code, f);
    row &r = claim(code, f);
    r.kind = kind;
    // Marks the row for derive_names, which fills in the name and checks it; until then the name
    // is empty.
    r.derived_name = true;
    if (code < insn_pattern_codes) fatal_at(f, "%s row at the insn code %d", f->head().c_str(), code);
  }

  void form(const node *f) {
    const std::string &h = f->head();
    if (h == "insn") insn_form(f);
    else if (h == "family") family_form(f);
    else if (h == "insn-stub") stub_form(f);
    else if (h == "expand") expand_form(f);
    else if (h == "split") split_form(f, ROW_SPLIT);
    else if (h == "peep2") split_form(f, ROW_PEEP2);
    else fatal_at(f, "unknown form %s", node_text(f).substr(0, 40).c_str());
  }
};

// The names of rows without names of their own: the nearest named row in
// code order with an offset, the first half of a run counting up from the
// row before it and the second half down from the row after it.
void derive_names(loader &l) {
  int code = insn_pattern_codes;
  while (code < insn_code_count) {
    if (!rows[code].derived_name) {
      code++;
      continue;
    }
    int start = code;
    while (code < insn_code_count && rows[code].derived_name) code++;
    int run = code - start;
    // A run needs a named row on both sides, as rows[start - 1] and rows[code] supply the base
    // names. A run at the very start of the expander part is refused as well, since the row before
    // it would be an insn.
    if (start == insn_pattern_codes || code == insn_code_count)
      fatal_at(rows[start].origin, "split or peephole2 rows must lie between named rows");
    const std::string &before = rows[start - 1].name;
    const std::string &after = rows[code].name;
    int up = (run + 1) / 2;
    // With an odd run the extra row goes to the first half. Five rows between "a" and "b" become
    // a+1, a+2, a+3, b-2, b-1; a single row becomes a+1. The name list must hold exactly these
    // strings.
    for (int i = 0; i < run; i++) {
      row &r = rows[start + i];
      r.name = i < up ? before + "+" + std::to_string(i + 1) : after + "-" + std::to_string(run - i);
      l.check_name(r, r.origin);
    }
  }
}

}  // namespace

bool known_predicate(const std::string &name) {
  for (const char *p : predicate_names)
    if (name == p) return true;
  return false;
}

bool operator_predicate_p(const std::string &name) {
  // The suffix has nine characters and something must stand before it, so "mult_operator"
  // qualifies and a bare "_operator" does not.
  return name == "pred_comparison" || (name.size() > 9 && name.compare(name.size() - 9, 9, "_operator") == 0);
}

std::string c_identifier(const std::string &name) {
  // Returns the name unchanged or ends the run; it does not translate characters.
  for (char c : name)
    if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      fatal("the name \"%s\" is no identifier", name.c_str());
  return name;
}

void load_description(const char *names_file, const std::vector<const char *> &files) {
  loader l;
  FILE *f = std::fopen(names_file, "r");
  if (!f) fatal("cannot open %s", names_file);
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    // Blank lines are skipped without taking a number, so a name's code is its position among the
    // lines that are not empty.
    if (s.empty()) continue;
    l.names.push_back(s);
  }
  std::fclose(f);
  // Must hold before a form is read, because check_name indexes the list by code without a bound
  // of its own.
  if (l.names.size() != insn_code_count)
    fatal("%s holds %zu names, the table has %d rows", names_file, l.names.size(), insn_code_count);
  rows.assign(insn_code_count, row{});
  l.seen.assign(insn_code_count, false);
  l.conds.assign(insn_code_count, nullptr);
  for (const char *file : files) {
    // `previous` restarts with each file, while last_code_of_file carries over. A file that claims
    // no row leaves file_high at -1, and the limit of the earlier files then stays as it was.
    l.previous = -1;
    l.file_high = -1;
    for (const node *form : read_file(file)) l.form(form);
    if (l.file_high >= 0) l.last_code_of_file = l.file_high;
  }
  // A row nobody claimed still has code 0, so without the origin test it would pick up the
  // condition of row 0; such rows are reported by the next loop. Expanders pass an operand bound
  // of 0, so their conditions may name no operand.
  for (row &r : rows)
    if (r.origin && l.conds[r.code]) r.cond = parse_condition(l.conds[r.code], r.kind == ROW_EXPAND ? 0 : r.n_operands);
  for (int code = 0; code < insn_code_count; code++)
    if (!l.seen[code]) fatal("no row for insn code %d (\"%s\")", code, l.names[code].c_str());
  // Runs only after the check for absent rows, because it reads the names on both sides of each
  // run and the origin of the rows in it.
  derive_names(l);
  // The result is dropped: the call is made only to reject names that cannot become part of a C++
  // identifier. Rows without a generator, such as those whose names begin with "*", are left out.
  for (const row &r : rows)
    if (r.has_generator()) c_identifier(r.name);
}

// Calls `fn` on a node before its kids. Null slots are not reported but still use up an index, so
// paths agree with the slot numbers. In a PARALLEL the source of the second element, if that is a
// SET, has the path 0, 1, 1: vector slot, element, source slot.
void walk_patterns(pattern *p, const slot_path &path, void (*fn)(pattern *, const slot_path &, void *),
                   void *data) {
  if (!p) return;
  fn(p, path, data);
  for (size_t i = 0; i < p->kids.size(); i++) {
    slot_path next = path;
    next.push_back(static_cast<int>(i));
    walk_patterns(p->kids[i], next, fn, data);
  }
}

}  // namespace mdgen
