// mdgen's output side: the templates and output functions of the insn
// patterns (output.cc), the insn attributes with the lengths
// (attributes.cc) and the function units (units.cc), read from their own
// description files after the rows.
#ifndef QUELM_TOOLS_MDGEN_OUTPUT_H
#define QUELM_TOOLS_MDGEN_OUTPUT_H

#include <string>
#include <vector>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

// A C++ string literal of the text (write-tables.cc).
std::string c_string(const std::string &s);

// Reads the (out ...), (define-attr ...) and (attr ...) forms of the
// files; every inconsistency with the rows is fatal.  Sets output_kind of
// every insn row.
void load_outputs(const std::vector<const char *> &files);

// The `output` field of a row of the pattern table.
std::string output_table_entry(const row &r);

void write_output(const std::string &dir);       // insn-output.h, insn-output.cc
void write_attributes(const std::string &dir);   // insn-attr.h, insn-attrtab.cc
void write_sample_shapes(const std::string &dir); // insn-sample.cc

// Attribute forms are handed over by the output loader.
void load_attribute_form(const node *form);
void finish_attributes();
// The C++ text of a test of the attribute rules, on the insn `insn` whose
// code is `code`; reads_operands is set when it needs the operands
// extracted and constrained first.
std::string attribute_test_text(const node *test, bool &reads_operands);
// Rewrites a body of C++ text on `insn` so that each attribute it reads
// more than once is read once; returns the locals that keep the readings.
std::string attribute_memoised_readings(std::string &body);

// The function units (units.cc): the (unit ...) forms, handed over by the
// output loader after the attributes, and insn-units.h / insn-units.cc.
void load_unit_form(const node *form);
void write_units(const std::string &dir);

}  // namespace mdgen

#endif
