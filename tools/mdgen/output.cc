// The output of the insn patterns: one (out CODE NAME X) form per insn
// row, X being a template, a vector of one template per alternative, or
// the symbol `function` for a hand-written output_CODE.  Every template is
// checked here; insn-output.h declares the output functions and template
// arrays that the pattern table points to, insn-output.cc holds the
// arrays and the outputs of the rows that exist by name only.
#include "tools/mdgen/output.h"

#include <cctype>
#include <cstring>

namespace mdgen {

namespace {

// Checks the (out ...) forms against the rows and writes the generated output sources.
// load_outputs has to run first: it sizes the table of outputs by insn code, passes attribute and
// unit forms to their own loaders, and leaves each insn row with its templates stored here and its
// output_kind set in the shared rows. The writers and output_table_entry then work from those two
// stores, and the names they print must agree, since the pattern table refers to what write_output
// declares.
struct output_entry {
  bool given = false;
  std::vector<std::string> templates;   // format 1: one, format 2: one per alternative
};
// Indexed by insn code. Empty until load_outputs sizes it, so nothing may look up a row's entry
// before that.
std::vector<output_entry> outputs;

// The operand letters of templates: the template writer's own and the
// operand printer's.
constexpr const char operand_letters[] = "lacnABLQSTWOzCFcfDsbhkqwyXP";

// Scans the template once; the first error ends the program. For a row with 2 operands, "{%1,
// %0|%0, %1}" passes and "%2" is fatal, because operand numbers start at 0.
void check_template(const node *at, const row &r, const std::string &t) {
  if (t == "#" || t.empty()) return;
  bool open = false;
  int bars = 0;
  for (size_t i = 0; i < t.size(); i++) {
    char c = t[i];
    if (c == '{') {
      if (open) fatal_at(at, "nested dialect braces in the template of %s", r.name.c_str());
      open = true;
      // Bars are counted for each group, so "{a|b}{c|d}" passes while "{a|b|c}" is fatal.
      bars = 0;
    } else if (c == '|') {
      if (!open) fatal_at(at, "a bar outside dialect braces in the template of %s", r.name.c_str());
      if (++bars > 1) fatal_at(at, "more than one bar in a dialect group of %s", r.name.c_str());
    } else if (c == '}') {
      if (!open) fatal_at(at, "an unopened dialect brace in the template of %s", r.name.c_str());
      open = false;
    } else if (c == '#') {
      fatal_at(at, "\"#\" stands alone as the template of a split alternative of %s", r.name.c_str());
    } else if (c == '%') {
      char n = i + 1 < t.size() ? t[i + 1] : 0;
      // These codes take no operand number. Stepping over the second character keeps the last '%'
      // of "%%" from being read as the start of another code.
      if (n == '%' || n == '=' || n == '*' || n == '+') {
        i++;
        continue;
      }
      size_t j = i + 1;
      // The letter is optional: "%0" and "%k0" both reach a digit. An unlisted letter leaves j on
      // itself and fails the digit test. strchr also finds the terminating 0 of the list, so n is
      // tested first for a '%' that ends the template.
      if (n && std::strchr(operand_letters, n) && std::isalpha(static_cast<unsigned char>(n))) j++;
      if (j >= t.size() || !std::isdigit(static_cast<unsigned char>(t[j])))
        fatal_at(at, "a %%-code without an operand number in the template of %s", r.name.c_str());
      int number = 0;
      while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) number = number * 10 + (t[j++] - '0');
      if (number >= r.n_operands)
        fatal_at(at, "operand %d of the template of %s, which has %d operands", number, r.name.c_str(), r.n_operands);
      // The loop's own i++ then lands just after the number. In "%k1," j ends at 3, i becomes 2,
      // and the comma is looked at next.
      i = j - 1;
    }
  }
  if (open) fatal_at(at, "an unclosed dialect brace in the template of %s", r.name.c_str());
}

// Stores one output and sets the row's output_kind: 1 for a single template, 2 for a vector, 3 for
// a function. The name has to repeat the row's, so a code that has slipped to a neighbouring row
// is caught.
void output_form(const node *f) {
  if (f->items.size() != 4 || !f->items[1]->integer_p() || f->items[2]->kind == NODE_LIST)
    fatal_at(f, "(out CODE NAME OUTPUT) expected");
  int64_t code = f->items[1]->integer();
  // The code indexes both rows and outputs, so its range is checked before either is touched.
  if (code < 0 || code >= insn_pattern_codes) fatal_at(f, "out at %lld, which is no insn code", static_cast<long long>(code));
  row &r = rows[code];
  if (f->items[2]->text != r.name)
    fatal_at(f, "out %lld names %s, the row is %s", static_cast<long long>(code), f->items[2]->text.c_str(),
             r.name.c_str());
  if (r.kind != ROW_INSN) fatal_at(f, "%s exists by name only and has no output", r.name.c_str());
  output_entry &e = outputs[code];
  if (e.given) fatal_at(f, "a second output for %s", r.name.c_str());
  e.given = true;
  const node *x = f->items[3];
  if (x->kind == NODE_STRING) {
    check_template(x, r, x->text);
    e.templates.push_back(x->text);
    r.output_kind = 1;
  } else if (x->kind == NODE_VECTOR) {
    // Templates are matched to alternatives by position, so a row with 3 alternatives needs
    // exactly 3, even if some are equal.
    if (static_cast<int>(x->items.size()) != r.n_alternatives)
      fatal_at(x, "%zu templates for the %d alternatives of %s", x->items.size(), r.n_alternatives, r.name.c_str());
    for (const node *t : x->items) {
      if (t->kind != NODE_STRING) fatal_at(t, "a template is a string");
      check_template(t, r, t->text);
      e.templates.push_back(t->text);
    }
    r.output_kind = 2;
  } else if (x->is_symbol("function")) {
    r.output_kind = 3;
  } else {
    fatal_at(x, "a template, a vector of templates or `function' expected");
  }
}

}  // namespace

void load_outputs(const std::vector<const char *> &files) {
  // The table is shared by all the files, so a second output for a code is found even when it
  // stands in another file.
  outputs.assign(insn_pattern_codes, output_entry{});
  for (const char *file : files) {
    for (const node *form : read_file(file)) {
      if (form->head() == "out")
        output_form(form);
      else if (form->head() == "define-attr" || form->head() == "attr")
        load_attribute_form(form);
      else if (form->head() == "unit")
        load_unit_form(form);
      else
        fatal_at(form, "unknown form %s", form->head().c_str());
    }
  }
  for (row &r : rows) {
    // Stopping here relies on rows being in code order, with the insn patterns first. The writers
    // below stop the same way.
    if (r.code >= insn_pattern_codes) break;
    if (r.kind == ROW_INSN && !outputs[r.code].given) fatal("no output for insn code %d (\"%s\")", r.code, r.name.c_str());
    // The rows that stand by name only get an output that fails.
    if (r.kind == ROW_STUB) r.output_kind = 3;
  }
  // Attribute forms may stand in any of the files, so this waits until the last one has been read.
  finish_attributes();
}

// Returns C++ source text for the table. For code 12, kind 2 gives insn_output_templates_12 and
// kind 3 a cast of &output_12. Kind 1 puts the literal in place, so it needs no declaration in
// insn-output.h.
std::string output_table_entry(const row &r) {
  switch (r.output_kind) {
    case 1: return c_string(outputs[r.code].templates[0]);
    case 2: return "insn_output_templates_" + std::to_string(r.code);
    case 3: return "reinterpret_cast<const void *>(&output_" + std::to_string(r.code) + ")";
    default: return "nullptr";
  }
}

void write_output(const std::string &dir) {
  FILE *h = open_output(dir, "insn-output.h");
  std::fprintf(h,
               "// The output functions and template arrays of the insn patterns.\n"
               "#ifndef QUELM_TARGET_I386_INSN_OUTPUT_H\n"
               "#define QUELM_TARGET_I386_INSN_OUTPUT_H\n\n"
               "#include \"core/coretypes.h\"\n\n");
  for (const row &r : rows) {
    if (r.code >= insn_pattern_codes) break;
    if (r.output_kind == 3)
      std::fprintf(h, "const char *output_%d(rtx *operands, rtx insn);  // %s\n", r.code, r.name.c_str());
    else if (r.output_kind == 2)
      std::fprintf(h, "extern const char *const insn_output_templates_%d[%zu];  // %s\n", r.code,
                   outputs[r.code].templates.size(), r.name.c_str());
  }
  std::fprintf(h, "\n#endif\n");
  close_output(h);

  FILE *f = open_output(dir, "insn-output.cc");
  std::fprintf(f,
               "// The template arrays of the insn patterns, and the outputs of the rows\n"
               "// that exist by name only.\n"
               "#include \"target-i386/insn-output.h\"\n\n"
               "#include \"core/diagnostic.h\"\n\n");
  for (const row &r : rows) {
    if (r.code >= insn_pattern_codes) break;
    if (r.output_kind == 2) {
      // A const array at namespace scope is local to its file unless declared extern before, so
      // the generated include of insn-output.h is what makes it visible to the pattern table.
      std::fprintf(f, "const char *const insn_output_templates_%d[%zu] = {\n", r.code, outputs[r.code].templates.size());
      for (const std::string &t : outputs[r.code].templates) std::fprintf(f, "    %s,\n", c_string(t).c_str());
      std::fprintf(f, "};\n");
    } else if (r.kind == ROW_STUB) {
      // Only stubs get a body here; the function of a ROW_INSN of kind 3 is declared in the header
      // and has to be written by hand.
      std::fprintf(f, "const char *output_%d(rtx *, rtx) { report_internal_abort(\"insn-output.c\", %d, %s); }\n",
                   r.code, r.code, c_string(r.name).c_str());
    }
  }
  close_output(f);
}

void write_sample_shapes(const std::string &dir) {
  FILE *f = open_output(dir, "insn-sample.cc");
  std::fprintf(f,
               "// The shapes of the insn patterns built from their operands, for the\n"
               "// template sampler (a test program includes this file).\n"
               "#include \"rtl/rtl.h\"\n"
               "#include \"target-i386/i386.h\"\n\n"
               "rtx sample_shape(int code, rtx *operands) {\n"
               "  switch (code) {\n");
  for (const row &r : rows) {
    if (r.code >= insn_pattern_codes) break;
    // Stubs get no case, so sample_shape returns null for them just as for an unknown code.
    if (r.kind != ROW_INSN) continue;
    std::fprintf(f, "    case %d:  // %s\n      return %s;\n", r.code, r.name.c_str(),
                 build_expression(r.shape, true).c_str());
  }
  std::fprintf(f, "    default:\n      return nullptr;\n  }\n}\n");
  close_output(f);
}

}  // namespace mdgen
