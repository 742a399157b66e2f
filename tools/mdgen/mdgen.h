// mdgen: the generator of the i386 machine-description tables.
//
// The reader (reader.cc) turns the description files into S-expression
// nodes; the model (model.cc, conditions.cc) turns the nodes into rows,
// one per insn code, with their shapes, operands and conditions; each
// writer (write-*.cc) writes one generated source file from the rows; the
// summary (summary.cc) prints the figures of the rows.
#ifndef QUELM_TOOLS_MDGEN_MDGEN_H
#define QUELM_TOOLS_MDGEN_MDGEN_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mdgen {

// ---------------------------------------------------------------------
// S-expressions (reader.cc).

enum node_kind { NODE_LIST, NODE_VECTOR, NODE_SYMBOL, NODE_STRING };

struct node {
  node_kind kind;
  std::string text;              // symbols and strings
  std::vector<node *> items;     // lists and vectors
  const char *file;
  int line;

  bool is_symbol(const char *s) const { return kind == NODE_SYMBOL && text == s; }
  bool is_list() const { return kind == NODE_LIST; }
  // The head symbol of a list ("" when there is none).
  const std::string &head() const;
  bool integer_p() const;
  int64_t integer() const;
};

// Reads every top-level form of a file; a syntax error is fatal.
std::vector<node *> read_file(const char *file_name);
node *new_node(node_kind kind, const char *file, int line);

// Reports an error at the node and ends the run with status 1.
[[noreturn]] void fatal_at(const node *n, const char *format, ...);
[[noreturn]] void fatal(const char *format, ...);

// Renders a node back as text (for comments and messages).
std::string node_text(const node *n);

// Families (of insn rows and of split rules): a shape written once with
// upper-case placeholders, and members that bind them.  A placeholder
// VAR stands for its VALUE (any form) wherever it is written as a symbol,
// and a symbol with a ":" has either side replaced by a symbol bound to
// it (so "neg:M" with M bound to SF reads "neg:SF").
using bindings = std::map<std::string, const node *>;
bool placeholder_p(const std::string &s);
node *substitute(const node *n, const bindings &b);
// The conjunction of conditions (the terms of an "and" joined into one),
// the condition itself when there is one, null when there is none.
const node *conjunction(const std::vector<const node *> &conds);

// ---------------------------------------------------------------------
// RTL knowledge: the codes and modes of rtl/rtl.def and rtl/machmode.def.

struct rtl_code_info {
  const char *enum_name;   // PLUS
  const char *name;        // plus
  const char *format;      // "ee"
  char rtx_class;
};
extern const std::vector<rtl_code_info> rtl_codes;
struct mode_info {
  const char *name;        // SI
  const char *mode_class;  // MODE_INT
};
extern const std::vector<mode_info> machine_modes;
int find_rtl_code(const std::string &name);   // -1 when unknown
int find_mode(const std::string &name);       // -1 when unknown
bool float_mode_class_p(int mode);

// ---------------------------------------------------------------------
// Pattern templates: the shapes and bodies of the rows.

enum pattern_kind {
  PAT_RTX,            // an rtx of code `code` and mode `mode` (-1: not tested)
  PAT_OPERAND,        // match_operand
  PAT_SCRATCH,        // match_scratch
  PAT_OPERATOR,       // match_operator
  PAT_DUP,            // match_dup
  PAT_VECTOR,         // [e1 e2 ...]
  PAT_INT,            // an integer slot (i, w): `value`
};

struct pattern {
  pattern_kind kind;
  int code = -1;                  // PAT_RTX
  int mode = -1;                  // -1: none written
  int opno = -1;                  // operands, scratches, operators, dups
  std::string predicate;          // "" when none
  std::string constraint;
  int64_t value = 0;              // PAT_INT, and const_int
  std::vector<pattern *> kids;    // rtx slots (by format letter) or vector elements
  const node *origin = nullptr;
};

// A path from an insn's pattern to a slot: slot or element indices.
using slot_path = std::vector<int>;

// ---------------------------------------------------------------------
// Conditions (conditions.cc).

struct condition {
  std::string text;       // canonical form, the key of sharing
  std::string cxx;        // the C++ expression
  int index = -1;         // number of the generated function
  bool reads_operands = false;   // reads stored operands or the insn
  bool never = false;            // needs 64-bit code, which this compiler never makes
  // The part that reads no operands, which the recognisers test before the
  // shape (it fails most candidates at once, before reload for instance):
  // the condition itself, the first term of a conjunction, or null.
  condition *guard = nullptr;
  // A term (mode N M...) of the condition or of its top conjunction: the
  // operand and the mask of its modes (a C++ expression), which a matcher
  // tests on a set's destination before the shape when that is operand N.
  int mode_operand = -1;
  std::string mode_mask = {};
  std::vector<int> mode_list = {};   // the same modes as numbers
};

// Parses a condition form (the argument of (cond ...)); `operand_count`
// bounds the operand numbers it may name.
condition *parse_condition(const node *n, int operand_count);
// Distinct, in the order of first use: the rows in code order, then the
// split rules in the order they are read.
extern std::vector<condition *> conditions;

// ---------------------------------------------------------------------
// Rows (model.cc).

enum row_kind { ROW_INSN, ROW_STUB, ROW_EXPAND, ROW_SPLIT, ROW_PEEP2 };

struct operand_row {
  std::string predicate;
  std::string constraint;
  int mode = 0;                  // VOID
  int strict_low = 0;
  int eliminable = 1;
  bool operator==(const operand_row &o) const {
    return predicate == o.predicate && constraint == o.constraint && mode == o.mode &&
           strict_low == o.strict_low && eliminable == o.eliminable;
  }
};

struct clobber_entry {
  int element;       // index in the PARALLEL's vector
  bool scratch;      // a new SCRATCH, else a hard register
  int mode;
  int regno;         // hard registers
};

enum prep_kind { PREP_NONE, PREP_FUNCTION };

// A preparation of a split rule: a hand-written function and the integer
// arguments it is called with (numbers, or machine modes and rtx codes as
// their C++ names).
struct split_prep {
  std::string function;
  std::vector<std::string> args;
};

// A scratch register a peephole2 rule asks for: the operand slot it
// fills, the window position it must be free at, the constraint letters
// and the machine mode.
struct peep2_scratch {
  int opno;
  int position;
  std::string letters;
  int mode;
};

struct row {
  int code;
  row_kind kind;
  std::string name;              // as written, or derived for splits and peephole2 rows
  bool derived_name = false;
  const node *origin = nullptr;

  pattern *shape = nullptr;      // insns: the whole pattern
  condition *cond = nullptr;     // null: none
  std::vector<operand_row> operands;
  int n_operands = 0;
  int n_params = 0;              // generator parameters
  int n_dups = 0;
  int n_alternatives = 0;
  std::vector<clobber_entry> clobbers;   // the trailing run, in element order

  // Expanders.
  bool direct = false;
  prep_kind prep = PREP_NONE;
  std::vector<pattern *> body;   // the direct pattern, or the body after the preparation
                                 // (split rules: the replacement)
  std::vector<split_prep> split_preps;   // split and peephole2 rules, in calling order
  // Peephole2 rules: the shapes of the insns after the first (the match
  // length is their number) and the scratch registers, in request order.
  std::vector<pattern *> peep2_tail;
  std::vector<peep2_scratch> peep2_scratches;

  int output_kind = 0;           // filled by output rows
  int operand_start = 0;         // first row of insn_operand_table (table writer)

  bool named() const { return !derived_name && name[0] != '*'; }
  bool has_generator() const {
    return (kind == ROW_INSN || kind == ROW_STUB || kind == ROW_EXPAND) && named();
  }
};

constexpr int insn_code_count = 1317;
constexpr int insn_pattern_codes = 834;

extern std::vector<row> rows;   // indexed by code after load_description

// Reads the name list and every description file and builds the rows;
// every inconsistency is fatal.
void load_description(const char *names_file, const std::vector<const char *> &files);

// Reads one pattern (a shape or a body element); errors are fatal.
pattern *parse_pattern(const node *n);
// Fills the operand rows, counts and parameter count of a row from its
// shape; with `gaps`, a slot the shape does not name gets an empty row
// (peephole2 rules number their operands with gaps).
void operands_from_shape(row &r, bool gaps = false);

// Helpers over shapes.
std::string c_identifier(const std::string &name);     // gen_ suffix of a name
void walk_patterns(pattern *p, const slot_path &path,
                   void (*fn)(pattern *p, const slot_path &path, void *data), void *data);
// The parameters of a generator in order: operand numbers below n_params.
bool known_predicate(const std::string &name);
bool operator_predicate_p(const std::string &name);

// ---------------------------------------------------------------------
// Writers.

FILE *open_output(const std::string &dir, const char *name);
void close_output(FILE *f);

void write_codes_header(const std::string &dir);       // insn-codes.h
void write_tables(const std::string &dir);             // insn-table.cc
void write_generators(const std::string &dir);         // insn-gen.h, insn-emit.cc
void write_extract(const std::string &dir);            // insn-extract.cc
void write_conditions(const std::string &dir);         // insn-conditions.h, insn-conditions.cc
void write_opinit(const std::string &dir);             // insn-opinit.cc
void write_recog(const std::string &dir);              // insn-recog.cc
// The operation-table entries and the distinct names that fill them.
int count_opinit_entries(int *names);

// C++ text of an rtx built from a pattern by the generator rules; the
// operands come from "operand0" style parameters or from an array.  With
// `used`, an operand already in `used` is copied (copy_rtx) rather than
// shared, and every operand met is added to it.
std::string build_expression(const pattern *p, bool from_array, std::set<int> *used = nullptr);
// The emitter of one element of a body: emit_jump_insn, emit_call_insn,
// emit (a PARALLEL, classified when emitted) or emit_insn.
const char *emitter_of(const pattern *p);
// Writes the statements of a generator that emits a sequence: push a
// sequence, call the preparations in order while each answers
// EXPAND_BODY (none: straight to the body), drop everything on
// EXPAND_FAIL and return null, emit the body lines on EXPAND_BODY, and
// return the pending insns as one rtx.
void write_sequence_statements(FILE *f, const std::vector<std::string> &preps, const std::vector<std::string> &body);

// ---------------------------------------------------------------------
// Matchers (write-recog.cc): the shapes of a list of candidates as the
// node tables of the matching engine (target-i386/i386-recog.h), with
// candidate lists in code order by the source code of a SET, by the
// element count and first element of a PARALLEL and by the code of any
// other pattern, and the dispatch functions that try them.

struct matcher_candidate {
  const row *r;
  const pattern *shape;
  int missing;          // trailing clobbers left out (tried with a counter only)
  int first_node = 0;
};

// How the dispatch functions of a matcher are written: their names, the
// result type, the extra parameter of every function (after pattern and
// insn) and the argument passed for it to the engine, the wrapping of a
// code found ("%s" is the code) and the result of no match.
struct matcher_functions {
  const char *matcher;           // the recog_matcher object
  const char *count_name;        // its candidate count, both for other files; null: file-local
  const char *result_type;
  const char *set_function, *parallel_function, *top_function;
  const char *extra_parameter;   // ", int *counter" or ""
  const char *extra_argument;    // "counter" or "nullptr"
  const char *wrap;
  const char *no_match;
  const char *try_function;      // tries a list: match_candidate_list, or the matcher's own
  // Each list is written out as a function of its own that makes
  // match_candidate_list's tests on its candidates, in the same order.
  bool unrolled_lists;
  // For unrolled lists: statements that open each list function, and for
  // each candidate an expression true where the candidate is passed over
  // before its tests (empty: never); null for none.
  const char *list_prelude;
  const std::vector<std::string> *passed_over;
};

void write_matcher(FILE *f, std::vector<matcher_candidate> &candidates, const matcher_functions &functions);
// Writes the shapes as a node array of their own named `array` (in an
// open anonymous namespace) and gives the first node of each.
std::vector<int> write_shape_nodes(FILE *f, const char *array, const std::vector<const pattern *> &shapes);

// The extraction paths of a code: one entry per operand and duplicate.
struct extraction {
  std::vector<slot_path> operand_paths;   // by operand number (empty: absent)
  std::vector<std::pair<int, slot_path>> dups;   // (operand, path) in numbering order
};
extraction extraction_of(const row &r);

// ---------------------------------------------------------------------
// The summary (summary.cc): the figures of the rows, one line each.

void write_summary(FILE *f);

}  // namespace mdgen

#endif
