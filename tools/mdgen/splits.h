// mdgen's split side: the split and peephole2 rules, read from their own
// description files after the rows (splits.cc), and their generators and
// matchers (write-split.cc, write-peep2.cc).
#ifndef QUELM_TOOLS_MDGEN_SPLITS_H
#define QUELM_TOOLS_MDGEN_SPLITS_H

#include <cstdio>
#include <string>
#include <vector>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

// Reads the (split ...) and (split-family ...) forms of the files and
// gives each named split row its shape, condition, preparations and
// replacement; every inconsistency with the rows is fatal.
void load_splits(const std::vector<const char *> &files);

// Whether a split row has a rule (a shape).
inline bool split_rule_p(const row &r) { return r.kind == ROW_SPLIT && r.shape; }

void write_splits(const std::string &dir);   // insn-split.h, insn-split.cc

// Whether a peephole2 row has a rule.
inline bool peep2_rule_p(const row &r) { return r.kind == ROW_PEEP2 && r.shape; }

void write_peephole2(const std::string &dir);   // insn-peep2.h, insn-peep2.cc

// The figures of the peephole2 rules; the number of misses.
int check_peephole2_rules();

// The figures of the split rules; the number of misses.
int check_split_rules();

// The rest of a rule's generator after its opening line: the calls of the
// preparations (the functions PREFIX followed by their names, given the
// operand array and their arguments), the replacement and the closing brace.
void write_rule_generator_body(FILE *f, const row &r, const char *prefix);

}  // namespace mdgen

#endif
