// The summary of the description (mdgen --summary): the figures of the
// rows, one line each, which the test mdgen/summary pins, so that a change
// of the description shows as the lines it changes.  A stub that becomes
// an insn changes the first line only.
//
//   rows: the rows by kind; the codes of the peephole2 rows
//   generators: those of insn patterns, and how many take no parameters
//   rows without operands, expanders with alternatives
//   operation tables: entries and the names that fill them
//   clobbers: the entries, then each distinct run of trailing clobbers
//     ("ELEMENT" then "reg:MODE N" or "scratch:MODE", ";" between) with
//     the codes that have it
//   paths: each extraction (operand paths "N[path]", duplicates
//     "K=N[path]") that five or more insn rows share, with the first three
//     of them
#include <map>
#include <vector>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

namespace {

std::string path_text(const slot_path &p) {
  std::string s = "[";
  for (size_t i = 0; i < p.size(); i++) s += (i ? "," : "") + std::to_string(p[i]);
  return s + "]";
}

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

// Runs of consecutive codes, "A-B" or "A".
std::string code_ranges(const std::vector<int> &codes) {
  std::string s;
  for (size_t i = 0; i < codes.size();) {
    size_t j = i;
    while (j + 1 < codes.size() && codes[j + 1] == codes[j] + 1) j++;
    s += (s.empty() ? "" : " ") + std::to_string(codes[i]);
    if (j > i) s += "-" + std::to_string(codes[j]);
    i = j + 1;
  }
  return s;
}

// Groups in the order of their first code.
template <typename T>
struct ordered_groups {
  std::map<std::string, size_t> index;
  std::vector<std::pair<std::string, std::vector<T>>> groups;
  void add(const std::string &key, T value) {
    auto it = index.find(key);
    if (it == index.end()) {
      it = index.emplace(key, groups.size()).first;
      groups.push_back({key, {}});
    }
    groups[it->second].second.push_back(value);
  }
};

}  // namespace

void write_summary(FILE *f) {
  int shaped = 0, stubs = 0, expanders = 0, direct = 0, splits = 0, generators = 0, parameterless = 0;
  int entries = 0, scratch_only = 0;
  std::vector<int> peep2;
  std::string operandless, alternatives;
  ordered_groups<int> clobbers;
  ordered_groups<const row *> paths;
  for (const row &r : rows) {
    shaped += r.kind == ROW_INSN;
    stubs += r.kind == ROW_STUB;
    splits += r.kind == ROW_SPLIT;
    if (r.kind == ROW_EXPAND) expanders++, direct += r.direct;
    if (r.kind == ROW_PEEP2) peep2.push_back(r.code);
    if (r.code < insn_pattern_codes && r.has_generator()) generators++, parameterless += r.n_params == 0;
    // Stubs without a generator have no operand rows of their own to count.
    if (r.n_operands == 0 && (r.kind == ROW_INSN || r.kind == ROW_EXPAND || (r.kind == ROW_STUB && r.named())))
      operandless += " " + r.name;
    if (r.code >= insn_pattern_codes && r.n_alternatives)
      alternatives += " " + r.name + " " + std::to_string(r.n_alternatives);
    if (!r.clobbers.empty()) {
      entries++;
      bool hard = false;
      for (const clobber_entry &c : r.clobbers) hard |= !c.scratch;
      scratch_only += !hard;
      clobbers.add(clobber_text(r), r.code);
    }
    if (r.kind == ROW_INSN) {
      extraction e = extraction_of(r);
      std::string key;
      for (size_t n = 0; n < e.operand_paths.size(); n++)
        key += (n ? ";" : "") + std::to_string(n) + path_text(e.operand_paths[n]);
      key += " |";
      for (size_t k = 0; k < e.dups.size(); k++)
        key += (k ? ";" : " ") + std::to_string(k) + "=" + std::to_string(e.dups[k].first) + path_text(e.dups[k].second);
      paths.add(key, &r);
    }
  }
  std::fprintf(f, "rows: %d insns, %d stubs, %d expanders (%d direct), %d splits, %zu peephole2\n", shaped, stubs,
               expanders, direct, splits, peep2.size());
  std::fprintf(f, "peephole2 codes: %s\n", code_ranges(peep2).c_str());
  std::fprintf(f, "generators of insn patterns: %d, %d without parameters\n", generators, parameterless);
  std::fprintf(f, "rows without operands:%s\n", operandless.c_str());
  std::fprintf(f, "expanders with alternatives:%s\n", alternatives.c_str());
  int names = 0;
  int opinit = count_opinit_entries(&names);
  std::fprintf(f, "operation-table entries: %d, %d names\n", opinit, names);
  std::fprintf(f, "clobber entries: %d, %d of scratches only\n", entries, scratch_only);
  for (const auto &[text, codes] : clobbers.groups) {
    std::fprintf(f, "clobbers %s:", text.c_str());
    for (int c : codes) std::fprintf(f, " %d", c);
    std::fprintf(f, "\n");
  }
  for (const auto &[key, members] : paths.groups) {
    if (members.size() < 5) continue;
    std::fprintf(f, "paths %s:", key.c_str());
    for (size_t i = 0; i < 3; i++) std::fprintf(f, " %s", members[i]->name.c_str());
    std::fprintf(f, "\n");
  }
}

}  // namespace mdgen
