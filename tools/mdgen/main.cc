// mdgen: reads the i386 machine description and writes the generated
// tables and code, or checks the description's figures.
//
//   mdgen --names LIST [--output-desc OFILE]... [--split-desc SFILE]... --out DIR FILE...
//                                            writes the insn-* files into DIR
//   mdgen --names LIST [--output-desc OFILE]... [--split-desc SFILE]... --check FILE...
//                                            checks the split rules against the rows;
//                                            status 1 on a miss
//   mdgen --names LIST [--output-desc OFILE]... --summary FILE...
//                                            prints the figures of the rows
//
// LIST holds the 1,317 row names in code order; the FILEs are the
// description, read in the order given; the OFILEs hold the templates,
// attributes and function units of the insn rows, the SFILEs the split
// and peephole2 rules.
#include <cstring>
#include <string>
#include <vector>

#include "tools/mdgen/mdgen.h"
#include "tools/mdgen/output.h"
#include "tools/mdgen/splits.h"

int main(int argc, char **argv) {
  const char *names = nullptr;
  const char *out = nullptr;
  bool check = false, summary = false;
  std::vector<const char *> files;
  std::vector<const char *> output_files;
  std::vector<const char *> split_files;
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "--names") && i + 1 < argc) {
      names = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--output-desc") && i + 1 < argc) {
      output_files.push_back(argv[++i]);
    } else if (!std::strcmp(argv[i], "--split-desc") && i + 1 < argc) {
      split_files.push_back(argv[++i]);
    } else if (!std::strcmp(argv[i], "--check")) {
      check = true;
    } else if (!std::strcmp(argv[i], "--summary")) {
      summary = true;
    } else if (argv[i][0] == '-') {
      mdgen::fatal("unknown option %s", argv[i]);
    } else {
      files.push_back(argv[i]);
    }
  }
  if (!names || files.empty() || (!out && !check && !summary))
    mdgen::fatal("usage: mdgen --names LIST (--out DIR | --check | --summary) FILE...");
  mdgen::load_description(names, files);
  if (!output_files.empty()) mdgen::load_outputs(output_files);
  mdgen::load_splits(split_files);
  if (summary) {
    mdgen::write_summary(stdout);
    return 0;
  }
  if (check) {
    if (split_files.empty()) return 0;
    int failures = mdgen::check_split_rules() + mdgen::check_peephole2_rules();
    return failures != 0;
  }
  if (output_files.empty()) mdgen::fatal("--out needs the templates and attributes (--output-desc)");
  std::string dir = out;
  mdgen::write_codes_header(dir);
  mdgen::write_generators(dir);
  mdgen::write_tables(dir);
  mdgen::write_extract(dir);
  mdgen::write_conditions(dir);
  mdgen::write_opinit(dir);
  mdgen::write_output(dir);
  mdgen::write_attributes(dir);
  mdgen::write_units(dir);
  mdgen::write_sample_shapes(dir);
  mdgen::write_recog(dir);
  mdgen::write_splits(dir);
  mdgen::write_peephole2(dir);
  return 0;
}
