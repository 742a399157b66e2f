// The set-up of the expansion tests: a small target of plain patterns that
// a test switches on by name, the compact printer, and stand-ins for the
// services of other components that expansion calls (addresses, the
// constant pool and double-word constants, library calls, comparisons and
// jumps, operand reduction, declaration RTL).  They take the place of the
// seams in the libraries (see unit.cmake).
#include "tests/unit/expand/expand_test.h"

#include <cstring>
#include <map>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "expand/calls.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/simplify-rtx.h"
#include "target-i386/i386.h"
#include "tests/unit/rtl/rtl_environment.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

// Both logs are filled by emit_library_call_value_1, one entry per call at the same index in each,
// and emptied by SetUp.
std::vector<std::string> library_call_log;
std::vector<std::string> library_call_arguments;

namespace {

// =====================================================================
// The small target.

rtx flags_reg() { return gen_raw_REG(CC, 17); }
rtx set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }

// The generators return a bare pattern and emit nothing themselves. The table keeps them as
// untyped pointers, so the compiler cannot check their parameters against the operand modes listed
// beside them.
rtx gen_move(rtx d, rtx s) { return set(d, s); }
// M is the mode of the operation, not necessarily of b: ashlsi3 uses this with M as SI while its
// shift count is a QI operand.
template <rtx_code C, machine_mode M>
rtx gen_binary(rtx d, rtx a, rtx b) {
  return set(d, gen_rtx_fmt_ee(C, M, a, b));
}
template <rtx_code C, machine_mode M>
rtx gen_unary(rtx d, rtx a) {
  return set(d, gen_rtx_fmt_e(C, M, a));
}
// Both SI operands are extended before the DI multiplication, so the product keeps its upper word.
// Extend decides whether they are read as signed or unsigned.
template <rtx_code Extend>
rtx gen_widening_multiply(rtx d, rtx a, rtx b) {
  return set(d, gen_rtx_fmt_ee(MULT, DI, gen_rtx_fmt_e(Extend, DI, a), gen_rtx_fmt_e(Extend, DI, b)));
}
// The upper word of the unsigned 64-bit product: for 0x80000000 times 4 the product is
// 0x200000000, and shifting right by 32 leaves 2.
rtx gen_high_part(rtx d, rtx a, rtx b) {
  rtx product = gen_rtx_fmt_ee(MULT, DI, gen_rtx_fmt_e(ZERO_EXTEND, DI, a), gen_rtx_fmt_e(ZERO_EXTEND, DI, b));
  return set(d, gen_rtx_fmt_e(TRUNCATE, SI, gen_rtx_fmt_ee(LSHIFTRT, DI, product, cint(32))));
}
// The remainder is the last operand, after both inputs. The two sets share a PARALLEL because one
// instruction yields both results from the same a and b.
template <rtx_code Div, rtx_code Mod>
rtx gen_divmod(rtx q, rtx a, rtx b, rtx r) {
  return gen_rtx_fmt_E(PARALLEL, VOID,
                       make_rtvec_va(2, set(q, gen_rtx_fmt_ee(Div, SI, a, b)), set(r, gen_rtx_fmt_ee(Mod, SI, a, b))));
}
// M does not appear in the body; it gives the SI and DF compares an instantiation each. The result
// goes to the flags register, where the branch, store-flag and comparison patterns read it.
template <machine_mode M>
rtx gen_compare(rtx a, rtx b) {
  return set(flags_reg(), gen_rtx_fmt_ee(COMPARE, CC, a, b));
}
// Tests the flags register against 0, so a compare must have set the flags beforehand. When the
// condition fails, pc is set to itself and control falls through.
template <rtx_code C>
rtx gen_branch(rtx label) {
  return set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(C, VOID, flags_reg(), cint(0)),
                                      gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr));
}
template <rtx_code C>
rtx gen_store_flag(rtx d) {
  return set(d, gen_rtx_fmt_ee(C, SI, flags_reg(), cint(0)));
}
// The comparison arrives as a finished expression in operand 1, which is why this pattern's row
// needs a predicate of its own there.
rtx gen_conditional_move(rtx d, rtx comparison, rtx a, rtx b) {
  return set(d, gen_rtx_fmt_eee(IF_THEN_ELSE, SI, comparison, a, b));
}

int any_general(rtx x, machine_mode mode) { return pred_general(x, mode); }
// Accepts any rtx of comparison class and ignores the mode, since the comparisons built in this
// file have mode VOID.
int any_comparison(rtx x, machine_mode) { return rtx_class_of(x) == '<'; }

// One pattern of the small target. operand_modes yields one operand row per entry, install enters
// the insn code in the table where expansion looks for it, and comparison_operand_1 makes operand
// 1 accept a comparison instead of a general operand.
struct mini_pattern {
  const char *name;
  const void *generator;
  std::vector<machine_mode> operand_modes;
  void (*install)(int32_t code);
  bool comparison_operand_1;
};

// The table and mode are template arguments so that every installer has the same signature, taking
// just the code, and fits the install pointer.
template <int Table, machine_mode M>
void into_table(int32_t code) {
  operation_tables[Table]->by_mode[M].insn_code = code;
}
// The index order is destination mode, source mode, then 1 for unsigned: extendqisi2 goes to
// [SI][QI][0].
template <machine_mode To, machine_mode From, int Unsigned>
void into_extend(int32_t code) {
  extend_code_table[To][From][Unsigned] = code;
}
template <rtx_code C>
void into_store_flag(int32_t code) {
  store_flag_code_table[C] = code;
}
// Branches are found through their generator rather than an insn code, so the code is ignored and
// the function itself is entered.
template <rtx_code C>
void into_branch(int32_t) {
  branch_generator_table[C] = gen_branch<C>;
}
// Both conversion tables here take the float mode first. For a fix that is the source and for a
// float the destination, unlike the extension table, whose first index is the destination.
void into_fix_trunc(int32_t code) { fix_trunc_code_table[DF][SI][0] = code; }
void into_float(int32_t code) { float_code_table[DF][SI][0] = code; }
void into_cond_move(int32_t code) { cond_move_code_table[SI] = code; }

#define MOVE(name, M) {name, (const void *)gen_move, {M, M}, into_table<OTI_move_ops, M>, false}
// count_mode is the mode of the second source operand. It equals M for arithmetic, but the SI
// shifts and the rotate pass QI, which makes expansion supply the count in that mode.
#define BINARY(name, table, C, M, count_mode) \
  {name, (const void *)gen_binary<C, M>, {M, M, count_mode}, into_table<OTI_##table, M>, false}
#define UNARY(name, table, C, M) {name, (const void *)gen_unary<C, M>, {M, M}, into_table<OTI_##table, M>, false}
// U must agree with the extension code: 0 goes with SIGN_EXTEND and 1 with ZERO_EXTEND. Nothing in
// the macro ties the two together.
#define EXTEND(name, C, To, From, U) \
  {name, (const void *)gen_unary<C, To>, {To, From}, into_extend<To, From, U>, false}
#define COMPARE(name, M) {name, (const void *)gen_compare<M>, {M, M}, into_table<OTI_cmp_ops, M>, false}
// Expands to two table entries, a branch and a store-flag pattern for the same condition. The
// branch lists no operand modes because its generator is called with a label directly and not
// through an operand row.
#define CONDITION(C, b, s)                                                                        \
  {b, (const void *)gen_branch<C>, {}, into_branch<C>, false},                                    \
  {                                                                                               \
    s, (const void *)gen_store_flag<C>, {SI}, into_store_flag<C>, false                           \
  }

// A pattern's position fixes its insn code, first_mini_code() plus its index. Names must be
// unique, because enable stops at the first match.
const mini_pattern mini_patterns[] = {
    MOVE("movqi", QI), MOVE("movhi", HI), MOVE("movsi", SI), MOVE("movdi", DI), MOVE("movsf", SF),
    MOVE("movdf", DF), MOVE("movti", TI),
    {"movstricthi", (const void *)gen_move, {HI, HI}, into_table<OTI_move_strict_ops, HI>, false},
    BINARY("addqi3", add_ops, PLUS, QI, QI), BINARY("addhi3", add_ops, PLUS, HI, HI),
    BINARY("addsi3", add_ops, PLUS, SI, SI), BINARY("adddi3", add_ops, PLUS, DI, DI),
    BINARY("subsi3", sub_ops, MINUS, SI, SI), BINARY("mulsi3", mul_ops, MULT, SI, SI),
    BINARY("andsi3", and_ops, AND, SI, SI), BINARY("iorsi3", ior_ops, IOR, SI, SI),
    BINARY("xorsi3", xor_ops, XOR, SI, SI), BINARY("ashlsi3", ashl_ops, ASHIFT, SI, QI),
    BINARY("lshrsi3", lshr_ops, LSHIFTRT, SI, QI), BINARY("ashrsi3", ashr_ops, ASHIFTRT, SI, QI),
    BINARY("rotlsi3", rotate_ops, ROTATE, SI, QI), BINARY("ashlqi3", ashl_ops, ASHIFT, QI, QI),
    BINARY("ashrqi3", ashr_ops, ASHIFTRT, QI, QI), BINARY("divsi3", div_ops, DIV, SI, SI),
    BINARY("adddf3", add_ops, PLUS, DF, DF), BINARY("subdf3", sub_ops, MINUS, DF, DF),
    UNARY("negsi2", neg_ops, NEG, SI), UNARY("one_cmplsi2", one_cmpl_ops, NOT, SI),
    UNARY("abssi2", abs_ops, ABS, SI),
    {"umulsidi3", (const void *)gen_widening_multiply<ZERO_EXTEND>, {DI, SI, SI}, into_table<OTI_umul_wide_ops, DI>, false},
    {"mulsidi3", (const void *)gen_widening_multiply<SIGN_EXTEND>, {DI, SI, SI}, into_table<OTI_mul_wide_ops, DI>, false},
    {"umulsi3_highpart", (const void *)gen_high_part, {SI, SI, SI}, into_table<OTI_umul_high_ops, SI>, false},
    {"divmodsi4", (const void *)gen_divmod<DIV, MOD>, {SI, SI, SI, SI}, into_table<OTI_divmod_ops, SI>, false},
    {"udivmodsi4", (const void *)gen_divmod<UDIV, UMOD>, {SI, SI, SI, SI}, into_table<OTI_udivmod_ops, SI>, false},
    COMPARE("cmpsi", SI), COMPARE("cmpdf", DF),
    CONDITION(EQ, "beq", "seq"), CONDITION(NE, "bne", "sne"), CONDITION(LT, "blt", "slt"),
    CONDITION(LE, "ble", "sle"), CONDITION(GT, "bgt", "sgt"), CONDITION(GE, "bge", "sge"),
    CONDITION(LTU, "bltu", "sltu"), CONDITION(LEU, "bleu", "sleu"), CONDITION(GTU, "bgtu", "sgtu"),
    CONDITION(GEU, "bgeu", "sgeu"),
    EXTEND("extendqisi2", SIGN_EXTEND, SI, QI, 0), EXTEND("zero_extendqisi2", ZERO_EXTEND, SI, QI, 1),
    EXTEND("extendhisi2", SIGN_EXTEND, SI, HI, 0), EXTEND("zero_extendhisi2", ZERO_EXTEND, SI, HI, 1),
    EXTEND("extendsidi2", SIGN_EXTEND, DI, SI, 0), EXTEND("zero_extendsidi2", ZERO_EXTEND, DI, SI, 1),
    {"fix_truncdfsi2", (const void *)gen_unary<FIX, SI>, {SI, DF}, into_fix_trunc, false},
    {"floatsidf2", (const void *)gen_unary<FLOAT, DF>, {DF, SI}, into_float, false},
    {"movsicc", (const void *)gen_conditional_move, {SI, VOID, SI, SI}, into_cond_move, true},
};
constexpr int mini_pattern_count = int(sizeof mini_patterns / sizeof mini_patterns[0]);

// The rows of the small target, at codes above the target's "no pattern"
// code, so that the operation tables can hold them.
std::vector<insn_table_row> rows;
// The rows hold pointers into this vector, so it must not reallocate once the first pointer has
// been taken.
std::vector<operand_table_row> operand_rows;

int32_t first_mini_code() { return CODE_FOR_nothing + 1; }

// Turns mini_patterns into the row format that expansion reads. A second call returns at once, so
// pointers already handed out stay valid.
void build_rows() {
  if (!rows.empty()) return;
  size_t total = 0;
  for (const mini_pattern &p : mini_patterns) total += p.operand_modes.size();
  // Room for all operands plus the placeholder below. With the full capacity reserved, the later
  // push_backs cannot move the elements that earlier rows point to.
  operand_rows.reserve(total + 1);
  operand_rows.push_back({nullptr, "", VOID, 0, 0});
  // The table is indexed directly by insn code, so the codes up to and including CODE_FOR_nothing
  // get blank rows ahead of the small target's own.
  rows.assign(size_t(first_mini_code() + mini_pattern_count), insn_table_row{});
  for (int i = 0; i < mini_pattern_count; i++) {
    const mini_pattern &p = mini_patterns[i];
    size_t start = operand_rows.size();
    for (size_t k = 0; k < p.operand_modes.size(); k++) {
      // True just for operand 1 of movsicc, the one pattern that sets the flag.
      bool comparison = p.comparison_operand_1 && k == 1;
      operand_rows.push_back({comparison ? any_comparison : any_general, "", uint16_t(p.operand_modes[k]), 0, 1});
    }
    insn_table_row &row = rows[size_t(first_mini_code() + i)];
    row.name = p.name;
    row.generator = p.generator;
    // A pattern without operands points at the placeholder in row 0. Its start may equal the
    // vector's size, as when it comes last, and indexing there would be out of range.
    row.operand_rows = p.operand_modes.empty() ? &operand_rows[0] : &operand_rows[start];
    row.n_operands = int8_t(p.operand_modes.size());
  }
}

// The variable exists for its initializer, which registers the environment before main runs;
// googletest then owns the object. build_rows has to run before any SetUp, which takes the address
// of the rows.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment([] {
      init_function_expansion_once();
      build_rows();
    }));

// The tables hold none of the target's patterns: a test enters those of
// the small target it wants.
void clear_target_patterns() {
  // Only the insn codes are reset. The library routine symbols in the same entries stay, so
  // expansion without a pattern can still fall back on a call.
  for (operation_table *table : operation_tables)
    for (operation_table_entry &e : table->by_mode) e.insn_code = CODE_FOR_nothing;
  for (int to = 0; to < NUM_MACHINE_MODES; to++) {
    for (int from = 0; from < NUM_MACHINE_MODES; from++)
      for (int u = 0; u < 2; u++)
        extend_code_table[to][from][u] = fix_trunc_code_table[to][from][u] = fix_code_table[to][from][u] =
            float_code_table[to][from][u] = CODE_FOR_nothing;
    cond_move_code_table[to] = block_move_code_table[to] = block_clear_code_table[to] = reload_in_code_table[to] =
        reload_out_code_table[to] = CODE_FOR_nothing;
  }
  // Branches are recorded as generators, so null rather than CODE_FOR_nothing marks a condition
  // without one.
  for (int code = 0; code < NUM_RTX_CODE; code++) {
    store_flag_code_table[code] = CODE_FOR_nothing;
    branch_generator_table[code] = nullptr;
  }
}

// A declaration without a name prints as an empty string, which keeps messages about unnamed
// labels or temporaries from reading a null identifier.
const char *plain_printable_name(tree decl, int) {
  return decl_name(decl) ? identifier_text(decl_name(decl)) : "";
}

}  // namespace

// The order matters: the operation tables are built first and then stripped of their patterns, and
// the function context comes last. A derived fixture must call this before it enables patterns or
// makes registers.
void ExpandTest::SetUp() {
  DriverState::SetUp();
  decl_printable_name = plain_printable_name;
  // The logs are globals, so calls from an earlier test would otherwise show up in this one.
  library_call_log.clear();
  library_call_arguments.clear();
  current_function = nullptr;
  outer_record_chain = nullptr;
  // Expansion now looks up insn codes in the small target's rows. TearDown puts the regular table
  // back.
  expansion_insn_table = rows.data();
  expansion_insn_count = int32_t(rows.size());
  // Initialization may enter the real target's codes, which are not those of the small target;
  // clearing must therefore follow it.
  init_operation_tables();
  clear_target_patterns();
  // The records of open constructs live on the statement obstack, set up
  // once per run.
  static bool stmt_records = (init_stmt_obstack(), true);
  (void)stmt_records;
  allocate_function_context();
}

// Nested function contexts are popped before the outermost one is freed, so that none is left
// pointing to an outer function that is gone.
void ExpandTest::TearDown() {
  while (outer_record_chain) pop_outer_function_context();
  // A test may have ended its function itself, in which case there is nothing to free.
  if (current_function) {
    free_function_parse_state(current_function);
    free_function_compile_state(current_function);
  }
  current_function = nullptr;
  // The regular table's codes all lie below CODE_FOR_nothing, so that code doubles as its row
  // count.
  expansion_insn_table = insn_pattern_table;
  expansion_insn_count = CODE_FOR_nothing;
  DriverState::TearDown();
}

// Adds patterns to those already enabled. For movsi, at index 2, the code first_mini_code() + 2 is
// entered in the SI slot of the move table.
void ExpandTest::enable(std::initializer_list<const char *> names) {
  for (const char *name : names) {
    int i = 0;
    while (i < mini_pattern_count && std::strcmp(mini_patterns[i].name, name) != 0) i++;
    // An unknown name leaves i at the pattern count. The assertion records a failure and returns
    // from this function, so the names after it are not enabled, while the calling test runs on.
    ASSERT_LT(i, mini_pattern_count) << name;
    mini_patterns[i].install(first_mini_code() + i);
  }
}

// Lines are joined by newlines with none at the end, so an empty chain gives an empty string and
// expected texts end without a newline.
std::string ExpandTest::insns() {
  std::string out;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!out.empty()) out += "\n";
    out += insn_text(insn);
  }
  return out;
}

void ExpandTest::diagnostics_to_stderr() { global_diag_buffer->stream = stderr; }

std::string ExpandTest::library_calls() {
  std::string out;
  for (const std::string &name : library_call_log) out += (out.empty() ? "" : " ") + name;
  return out;
}

// Registers are numbered in the order they are made, so expected texts such as "(set r59 1)"
// depend on the order in which a test calls this.
rtx pseudo(machine_mode mode) { return gen_reg_rtx(mode); }

// =====================================================================
// The compact printer.

std::string text(rtx x) {
  if (!x) return "nil";
  rtx_code code = code_of(x);
  machine_mode mode = mode_of(x);
  switch (code) {
    case REG:
      // SI is the default and goes unmarked; a register of another mode carries it after a colon.
      return "r" + std::to_string(reg_number(x)) + (mode == SI ? "" : std::string(":") + mode_name(mode));
    case CONST_INT:
      return std::to_string(int_value(x));
    case CONST_DOUBLE:
      // The words are printed as they are stored, low then high, not as one combined value.
      return std::string("(const_double:") + mode_name(mode) + " " + std::to_string(const_double_low(x)) + " " +
             std::to_string(const_double_high(x)) + ")";
    case SYMBOL_REF:
      return std::string("'") + symbol_name(x) + "'";
    case LABEL_REF:
      return "L" + std::to_string(label_number(label_ref_label(x)));
    case CODE_LABEL:
      // The colon tells the label itself from a reference to it: L5: against L5.
      return "L" + std::to_string(label_number(x)) + ":";
    default:
      break;
  }
  std::string out = std::string("(") + rtx_name(code);
  if (mode != VOID) out += std::string(":") + mode_name(mode);
  const char *format = rtx_format(code);
  // Operands follow the code's format string. Letters without a case here, such as the u and 0
  // fields of a label reference, are skipped, which keeps the printer from following insn links.
  for (int i = 0; format[i]; i++) {
    switch (format[i]) {
      case 'e':
        out += " " + text(rtx_op(x, i));
        break;
      case 'E':
        out += " [";
        // A null vector prints as empty brackets, like one of length zero.
        for (int j = 0; rtx_vec(x, i) && j < rtx_vec_len(x, i); j++) out += (j ? " " : "") + text(rtx_vec_elt(x, i, j));
        out += "]";
        break;
      case 'i':
      case 'w':
        out += " " + std::to_string(rtx_int(x, i));
        break;
      case 's':
        out += std::string(" \"") + (rtx_str(x, i) ? rtx_str(x, i) : "") + "\"";
        break;
      default:
        break;
    }
  }
  return out + ")";
}

std::string insn_text(rtx insn) {
  switch (code_of(insn)) {
    case NOTE:
      // Line 0 is the line note of a position without a line.
      if (note_line(insn) >= 0) return "note line " + std::to_string(note_line(insn));
      // A negative line field holds the kind of the note; subtracting the bias turns it into an
      // index from the start of the name table.
      return std::string("note ") + insn_note_names[note_line(insn) - NOTE_INSN_BIAS];
    case BARRIER:
      return "barrier";
    case CODE_LABEL:
      return text(insn);
    default:
      break;
  }
  // An ordinary insn gets no prefix; only jumps and calls are marked.
  std::string out = code_of(insn) == JUMP_INSN ? "jump " : code_of(insn) == CALL_INSN ? "call " : "";
  out += text(insn_pattern(insn));
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    std::string kind = reg_note_names[note_kind(note)];
    // Drops the four characters of the common prefix, so REG_EQUAL shows as {EQUAL ...}.
    if (kind.rfind("REG_", 0) == 0) kind = kind.substr(4);
    rtx datum = note_datum(note);
    out += " {" + kind;
    // The datum is printed for EXPR_LIST notes alone; an INSN_LIST note holds an insn there and
    // shows just its kind.
    if (code_of(note) == EXPR_LIST) out += " " + text(datum);
    out += "}";
  }
  return out;
}

// =====================================================================
// Stand-ins of other components.

// Addresses: a register, a constant, or a register plus a constant, a
// register or a scaled register.
int ix86_legitimate_address_p(machine_mode, rtx address, int) {
  auto base = [](rtx x) { return code_of(x) == REG; };
  // An index is a plain register or a register times a constant; the size of the scale is not
  // checked.
  auto index = [&](rtx x) {
    return base(x) || (code_of(x) == MULT && base(rtx_op(x, 0)) && code_of(rtx_op(x, 1)) == CONST_INT);
  };
  switch (code_of(address)) {
    case REG:
    case CONST_INT:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
      return 1;
    case PRE_DEC:
    case PRE_MODIFY:
      return base(rtx_op(address, 0));
    // The order of the terms counts: (plus r58 4) and (plus (mult r59 4) r58) pass, while (plus 4
    // r58) and a nested sum in either place are refused, so the caller has to compute those into a
    // register first.
    case PLUS:
      return (base(rtx_op(address, 0)) || index(rtx_op(address, 0))) &&
             (code_of(rtx_op(address, 1)) == CONST_INT || index(rtx_op(address, 1)));
    default:
      return 0;
  }
}

rtx immed_double_const(uint32_t low, int32_t high, machine_mode mode) {
  // A value of a mode of at most a word is that mode's constant.
  if (mode != VOID && mode_bitsize(mode) <= 32) return gen_int_for_mode(int32_t(low), mode);
  // A pair that is the sign extension of its low word becomes a CONST_INT: low 0xffffffff with
  // high -1 gives -1. Low 0x80000000 with high 0 does not qualify, since as a single word it would
  // read as negative, and takes the two-word form below.
  if ((high == 0 && int32_t(low) >= 0) || (high == -1 && int32_t(low) < 0)) return cint(int32_t(low));
  return gen_rtx_CONST_DOUBLE(VOID, int32_t(low), high);
}

rtx const_double_from_real(const real_value &value, machine_mode mode) {
  int32_t words[5];
  // The value is copied as raw words, so its size must be exactly 20 bytes, or the copy would lose
  // part of it or read past it.
  static_assert(sizeof words == sizeof value);
  std::memcpy(words, &value, sizeof words);
  rtx x = gen_rtx_CONST_DOUBLE(mode, words[0], words[1]);
  // The constructor takes just the first two words; the other three are filled in here.
  for (int i = 2; i < 5; i++) const_double_word(x, i) = words[i];
  return x;
}

// The constant is ignored and every request gets the same symbol, so a test can see that a value
// went to the pool but not which one.
rtx place_constant_in_pool(machine_mode mode, rtx) {
  rtx symbol = gen_rtx_fmt_s(SYMBOL_REF, SI, "*.LC0");
  set_unchanging_flag(symbol);
  return gen_rtx_MEM(mode, symbol);
}

void make_decl_rtl(tree decl, const char *) {
  // The memory is QI whatever the mode of the declaration; the symbol carries its name.
  decl_rtl(decl) = gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, identifier_text(decl_name(decl))));
}

// A library call: the routine's name and its arguments are logged; the
// call insn names the routine and the value comes back in register 0.
rtx emit_library_call_value_1(int retval, rtx fun, rtx value, int, machine_mode outmode, int nargs, const rtx *args,
                              const machine_mode *modes) {
  library_call_log.push_back(symbol_name(fun));
  std::string arguments;
  for (int i = 0; i < nargs; i++)
    arguments += (i ? " " : "") + text(args[i]) + (modes[i] == SI ? "" : std::string(":") + mode_name(modes[i]));
  library_call_arguments.push_back(arguments);
  // No argument is moved to a register or the stack. The call insn records just the argument
  // count, and the values are found in library_call_arguments.
  emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, fun), cint(nargs)));
  // Without a result to return, the caller gets back the value it passed in.
  if (!retval || outmode == VOID) return value;
  // The proposed value is not used as the destination: the result is in register 0, and the caller
  // must copy it before another call overwrites it.
  return gen_raw_REG(outmode, 0);
}

rtx gen_jump(rtx label) { return set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)); }

// Emits the insns that compute a sum, difference or product and returns where the result is; any
// other rtx comes back unchanged. For (plus (mult r58 4) r59) the product is computed first and
// then added.
rtx reduce_to_simple_operand(rtx value, rtx target) {
  switch (code_of(value)) {
    case PLUS:
    case MINUS: {
      // The operands are reduced without the target: storing a partial result there could
      // overwrite a register that the other operand still reads.
      rtx op0 = reduce_to_simple_operand(rtx_op(value, 0), nullptr);
      rtx op1 = reduce_to_simple_operand(rtx_op(value, 1), nullptr);
      return expand_binop(mode_of(value), code_of(value) == PLUS ? add_ops : sub_ops, op0, op1, target, 0,
                          METHOD_ANY);
    }
    case MULT:
      return expand_mult(mode_of(value), reduce_to_simple_operand(rtx_op(value, 0), nullptr), rtx_op(value, 1), target,
                         0);
    default:
      return value;
  }
}

rtx compare_rtx_values(rtx op0, rtx op1, rtx_code code, int unsigned_p, machine_mode mode, rtx size) {
  // Puts a constant second, as compare patterns expect. The condition is mirrored, not negated: 5
  // < r58 becomes r58 > 5.
  if (swap_commutative_operands_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  // Two constants need no insn when the comparison folds. If it does not, control goes on to the
  // compare below.
  if (code_of(op0) == CONST_INT && code_of(op1) == CONST_INT)
    if (rtx folded = simplify_relational_operation(code, mode, op0, op1)) return folded;
  emit_compare_insn(op0, op1, code, size, mode, unsigned_p);
  // The result refers to the flags that the compare just set, so it must be used before another
  // compare is emitted.
  return gen_rtx_fmt_ee(unsigned_p ? unsigned_condition(code) : code, VOID, flags_reg(), cint(0));
}

void compare_rtx_and_jump(rtx op0, rtx op1, rtx_code code, int unsigned_p, machine_mode mode, rtx size,
                          rtx if_false, rtx if_true) {
  // With just a false label the condition is reversed, so that the true case falls through: EQ
  // with if_false becomes a jump on NE. At least one label must be given.
  if (!if_true) {
    code = reverse_condition(code);
    if_true = if_false;
    if_false = nullptr;
  }
  emit_cmp_and_jump_insns(op0, op1, code, size, mode, unsigned_p, if_true);
  // Reached with a label only if the caller gave both: the conditional jump covers the true case
  // and this one the rest.
  if (if_false) emit_jump_insn(gen_rtx_fmt_ee(SET, VOID, pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, if_false)));
}

// A value of several words is zero exactly when the inclusive or of its words is zero, so one
// compare is enough. For DI, 8 bytes, the loop runs once and joins word 1 to word 0. The mode is
// read from op0, which therefore must have one.
void jump_if_zero_by_parts(rtx op0, rtx if_nonzero, rtx if_zero) {
  machine_mode mode = mode_of(op0);
  rtx part = operand_subword_force(op0, 0, mode);
  for (int i = 1; i < int(mode_size(mode) / 4); i++)
    part = expand_binop(word_mode, ior_ops, part, operand_subword_force(op0, i, mode), nullptr, 1, METHOD_NO_LIBCALL);
  // The test is for equality with 0, so the nonzero label takes the place of the false label and
  // the zero label that of the true one.
  compare_rtx_and_jump(part, cint(0), EQ, 1, word_mode, nullptr, if_nonzero, if_zero);
}
