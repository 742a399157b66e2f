// The figures the description must give: counts of rows by kind, the
// clobber entries and their places, the extraction paths of known
// examples, the operandless rows and the alternatives of the expanders.
#include <cstring>
#include <set>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

namespace {

// Shared tally of the run: expect() and the direct mismatch reports in run_checks() raise it, and
// nothing resets it. A second run_checks() in the same process would still return 1 after a first
// one that failed.
int failures;

// The verdict comes from ok alone; got and want are only printed. Callers may therefore pass a
// row's code as got and a plain 0 as want. It returns after a failure, so one run reports every
// mismatch.
void expect(bool ok, const char *what, long got, long want) {
  if (ok) return;
  std::fprintf(stderr, "mdgen --check: %s: %ld, expected %ld\n", what, got, want);
  failures++;
}

void expect_count(const char *what, long got, long want) { expect(got == want, what, got, want); }

// Clobber entries: the clobbers in element order ("ELEMENT" then "reg:MODE
// N" or "scratch:MODE", ";" between) and the codes that have them.
struct clobber_group {
  // Compared as an exact string with clobber_text(), so order, spaces and separators all matter.
  const char *clobbers;
  std::vector<int> codes;
};
const clobber_group clobber_groups[] = {
#include "tools/mdgen/check-clobbers.inc"
};

// Extractions that serve five or more codes: operand paths ("N[path]"),
// duplicates ("K=N[path]"), how many codes share them and examples.
struct path_class {
  const char *operands;
  const char *dups;
  int codes;
  std::vector<const char *> examples;
};
const path_class path_classes[] = {
#include "tools/mdgen/check-paths.inc"
};

// Both ends of the range are inclusive.
const int peephole2_codes_low = 1242, peephole2_codes_high = 1297;
const int peephole2_codes_other[] = {1164, 1165, 1207, 1208};

// The path {1, 0} gives "[1,0]" and an empty path gives "[]".
std::string path_text(const slot_path &p) {
  std::string s = "[";
  for (size_t i = 0; i < p.size(); i++) s += (i ? "," : "") + std::to_string(p[i]);
  return s + "]";
}

// Keeps the order of r.clobbers without sorting. Register 17 in mode CC at element 1, then an SI
// scratch at element 2, gives "1reg:CC 17;2scratch:SI". A row without clobbers gives the empty
// string.
std::string clobber_text(const row &r) {
  std::string s;
  for (const clobber_entry &c : r.clobbers) {
    if (!s.empty()) s += ";";
    s += std::to_string(c.element);
    s += c.scratch ? std::string("scratch:") + machine_modes[c.mode].name
                   : std::string("reg:") + machine_modes[c.mode].name + " " + std::to_string(c.regno);
  }
  return s;
}

// Linear search; the first row of that name wins. The result is null when no row matches, so
// callers must test it.
const row *row_named(const char *name) {
  for (const row &r : rows)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace

int run_checks() {
  int shaped = 0, stubs = 0, generators = 0, expanders = 0, direct = 0, splits = 0, peep2 = 0;
  int entries = 0, scratch_only = 0;
  for (const row &r : rows) {
    if (r.kind == ROW_INSN) shaped++;
    if (r.kind == ROW_STUB) stubs++;
    // Counted by code and not by kind, so a row already counted as shaped or as a stub can count
    // here too.
    if (r.code < insn_pattern_codes && r.has_generator()) generators++;
    if (r.kind == ROW_EXPAND) expanders++, direct += r.direct;
    if (r.kind == ROW_SPLIT) splits++;
    if (r.kind == ROW_PEEP2) {
      peep2++;
      // Code 1250 passes by the range and 1207 by the extra list; 1200 is in neither and fails.
      bool listed = r.code >= peephole2_codes_low && r.code <= peephole2_codes_high;
      for (int c : peephole2_codes_other) listed |= c == r.code;
      expect(listed, "peephole2 row at an unlisted code", r.code, 0);
    }
    if (!r.clobbers.empty()) {
      entries++;
      bool hard = false;
      // One hard register is enough to keep the entry out of scratch_only, even beside scratches.
      for (const clobber_entry &c : r.clobbers) hard |= !c.scratch;
      scratch_only += !hard;
    }
  }
  expect_count("insn codes with shapes", shaped, 651);
  expect_count("insn codes without shapes", stubs, 183);
  expect_count("generators of insn patterns", generators, 290);
  expect_count("expanders", expanders, 254);
  expect_count("direct expanders", direct, 58);
  // With the 60 peephole2 rows checked next, this leaves 169 split rows.
  expect_count("split and peephole2 rows", splits + peep2, 229);
  expect_count("peephole2 rows", peep2, 60);
  expect_count("clobber entries", entries, 229);
  expect_count("clobber entries of scratches only", scratch_only, 22);

  // Collected for the reverse check after the loop: a row that has clobbers but stands in no group
  // is a failure too.
  std::set<int> listed;
  for (const clobber_group &g : clobber_groups) {
    for (int code : g.codes) {
      listed.insert(code);
      // Indexing by code relies on rows being ordered by code, without gaps.
      std::string got = clobber_text(rows[code]);
      if (got != g.clobbers) {
        std::fprintf(stderr, "mdgen --check: clobbers of %d %s: \"%s\", expected \"%s\"\n", code,
                     rows[code].name.c_str(), got.c_str(), g.clobbers);
        failures++;
      }
    }
  }
  for (const row &r : rows)
    expect(r.clobbers.empty() || listed.count(r.code), "clobber entry of an unlisted code", r.code, 0);

  for (const path_class &c : path_classes) {
    for (const char *name : c.examples) {
      const row *r = row_named(name);
      if (!r) {
        std::fprintf(stderr, "mdgen --check: no row %s\n", name);
        failures++;
        continue;
      }
      // An example that exists but isn't a ROW_INSN is skipped without a failure, unlike a missing
      // name.
      if (r->kind != ROW_INSN) continue;   // without a shape
      extraction e = extraction_of(*r);
      // Operands at {0} and {1, 0} give "0[0];1[1,0]". If duplicate 0 repeats operand 1 at {2},
      // dups is "0=1[2]".
      std::string ops, dups;
      for (size_t n = 0; n < e.operand_paths.size(); n++)
        ops += (n ? ";" : "") + std::to_string(n) + path_text(e.operand_paths[n]);
      for (size_t k = 0; k < e.dups.size(); k++)
        dups += (k ? ";" : "") + std::to_string(k) + "=" + std::to_string(e.dups[k].first) + path_text(e.dups[k].second);
      if (ops != c.operands || dups != c.dups) {
        std::fprintf(stderr, "mdgen --check: paths of %s: \"%s\" \"%s\", expected \"%s\" \"%s\"\n", name,
                     ops.c_str(), dups.c_str(), c.operands, c.dups);
        failures++;
      }
    }
  }

  // The rows without operands point to the empty operand row; stubs
  // without a generator have no operand rows of their own to count.
  static const char *const operandless[] = {"blockage", "return_internal", "nop",    "leave",
                                            "leave_rex64", "cld",           "trap",   "emms",
                                            "femms",    "return",          "prologue", "epilogue",
                                            "sibcall_epilogue", "sfence"};
  int without = 0;
  for (const row &r : rows)
    if (r.n_operands == 0 && (r.kind == ROW_INSN || r.kind == ROW_EXPAND || (r.kind == ROW_STUB && r.named()))) without++;
  // The total equals the length of the list above, so an extra operandless row shows up here and a
  // listed one that gained operands shows up below.
  expect_count("rows without operands", without, 14);
  for (const char *name : operandless) {
    // A missing row is reported as -1 operands.
    const row *r = row_named(name);
    expect(r && r->n_operands == 0, name, r ? r->n_operands : -1, 0);
  }

  for (const row &r : rows) {
    if (r.code < insn_pattern_codes) continue;
    bool two = r.name == "cmpsi_1" || r.name == "pro_epilogue_adjust_stack";
    // The temporary string lives until expect() returns, which is long enough because expect()
    // doesn't keep the pointer.
    expect(r.n_alternatives == (two ? 2 : 0), ("alternatives of " + r.name).c_str(), r.n_alternatives, two ? 2 : 0);
  }

  int parameterless = 0;
  for (const row &r : rows)
    if (r.code < insn_pattern_codes && r.has_generator() && r.n_params == 0) parameterless++;
  expect_count("generators without parameters", parameterless, 9);

  int names = 0;
  // The call yields two figures: entries as its result and names through the pointer.
  int opinit = count_opinit_entries(&names);
  expect_count("operation-table entries", opinit, 260);
  expect_count("names entered into operation tables", names, 234);

  return failures ? 1 : 0;
}

}  // namespace mdgen
