// The template sampler: every alternative of every insn pattern that the
// recogniser can return is built with operands that fit it, recognised,
// checked to choose that alternative, and written in both dialects.  The
// assembler must take both files, both must give the same bytes, and the
// destination of a SET is the operand the disassembly shows last.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/flags.h"
#include "core/toplev.h"
#include "output/final.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "target-i386/insn-codes.h"
#include "tests/unit/i386-output/capture.h"
#include "tests/unit/rtl/rtl_environment.h"

// The pattern builders that mdgen writes for this program.
#include "target-i386/insn-sample.cc"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

// ---------------------------------------------------------------------
// The settings a pattern's condition may need: each row is tried under
// these in turn until it is recognised as itself.

struct setting {
  const char *what;
  uint32_t isa;
  int fpmath;
  bool ieee;
  bool unsafe_math;
  bool size;
  processor_type tune;
};

constexpr uint32_t all_isa = MASK_80387 | MASK_MMX | MASK_SSE | MASK_SSE2 | MASK_3DNOW | MASK_3DNOW_A;
const setting settings[] = {
    {"387", all_isa, FPMATH_387, true, false, false, PROCESSOR_PENTIUMPRO},
    {"sse", all_isa, FPMATH_SSE, true, false, false, PROCESSOR_PENTIUMPRO},
    {"sse+387", all_isa, FPMATH_SSE | FPMATH_387, true, false, false, PROCESSOR_PENTIUMPRO},
    {"no sse", MASK_80387 | MASK_MMX | MASK_3DNOW, FPMATH_387, true, false, false, PROCESSOR_PENTIUMPRO},
    {"fast math", all_isa, FPMATH_387, false, true, false, PROCESSOR_PENTIUMPRO},
    {"sse fast math", all_isa, FPMATH_SSE, false, true, false, PROCESSOR_PENTIUMPRO},
    {"size", all_isa, FPMATH_387, true, false, true, PROCESSOR_PENTIUMPRO},
    {"i386", all_isa, FPMATH_387, true, false, false, PROCESSOR_I386},
    {"k6", all_isa, FPMATH_387, true, false, false, PROCESSOR_K6},
    {"pentium4", all_isa, FPMATH_387, true, false, false, PROCESSOR_PENTIUM4},
    {"sse without 387", all_isa & ~uint32_t(MASK_80387), FPMATH_SSE, true, false, false, PROCESSOR_PENTIUMPRO},
    {"sse without sse2", MASK_80387 | MASK_MMX | MASK_SSE, FPMATH_387, true, false, false, PROCESSOR_PENTIUMPRO},
    {"sse2 math without 387", all_isa & ~uint32_t(MASK_80387), FPMATH_SSE, false, true, false, PROCESSOR_PENTIUM4},
};

void apply(const setting &s) {
  target_flags = (TARGET_DEFAULT_FLAGS & ~uint32_t(MASK_IEEE_FP | MASK_80387)) | s.isa | (s.ieee ? MASK_IEEE_FP : 0);
  fpmath_units = s.fpmath;
  unsafe_math_flag = s.unsafe_math;
  opt_size = s.size;
  opt_level = 2;
  tune_processor = arch_processor = s.tune;
  prefetch_sse = (s.isa & MASK_SSE) != 0;
}

// ---------------------------------------------------------------------
// Operands for one alternative.

// The letters of alternative `alt` of a constraint string, without the
// modifiers that only steer allocation.
std::string alternative_letters(const char *constraint, int alt) {
  const char *p = constraint;
  for (int i = 0; i < alt && *p; p++)
    if (*p == ',') i++;
  std::string letters;
  for (; *p && *p != ','; p++)
    if (!std::strchr("=+&%!?*#", *p)) letters += *p;
  return letters;
}

// Rows whose immediates are fields of fewer bits than their mode: the
// lanes and masks of the vector shuffles and word inserts.
int immediate_bits(int code) {
  switch (code) {
    case 689: case 771: case 772: case 773: return 8;
    default: return 32;
  }
}

struct operand_chooser {
  int variant;                 // 0: low ends of immediate ranges, 1: high ends
  int code;
  std::set<int> used;          // hard registers given out
  rtx label;

  int take(std::initializer_list<int> candidates) {
    for (int r : candidates)
      if (!used.count(r)) {
        used.insert(r);
        return r;
      }
    return *candidates.begin();
  }

  rtx immediate(int32_t low, int32_t high) { return gen_rtx_CONST_INT(VOID, variant ? high : low); }

  // A push of the mode: the stack pointer goes down by the size rounded
  // to two bytes.
  static rtx push_slot(machine_mode mode) {
    int32_t size = static_cast<int32_t>(mode_size(mode)), rounded = (size + 1) & ~1;
    if (rounded == size) return gen_rtx_MEM(mode, gen_rtx(PRE_DEC, SI, stack_pointer_reg));
    rtx sum = gen_rtx(PLUS, SI, stack_pointer_reg, gen_rtx_CONST_INT(VOID, -rounded));
    return gen_rtx_MEM(mode, gen_rtx(PRE_MODIFY, SI, stack_pointer_reg, sum));
  }

  // The operand for the first letter that gives one; null for none.
  rtx choose(const std::string &letters, machine_mode mode, const char *predicate_name) {
    for (char c : letters) {
      switch (c) {
        case 'a': return gen_rtx_REG(mode, take({0}));
        case 'd': return gen_rtx_REG(mode, take({1}));
        case 'c': return gen_rtx_REG(mode, take({2}));
        case 'b': return gen_rtx_REG(mode, take({3}));
        case 'S': return gen_rtx_REG(mode, take({4}));
        case 'D': return gen_rtx_REG(mode, take({5}));
        case 'A': return gen_rtx_REG(mode, take({0}));
        // ax last: alternatives of their own often name it; general
        // registers first outside the byte registers, which alternatives
        // of their own name.
        case 'q':
        case 'Q': return gen_rtx_REG(mode, take({1, 2, 3, 0}));
        case 'r':
        case 'R':
        case 'l': return gen_rtx_REG(mode, take({4, 5, 1, 2, 3, 0}));
        case 'f': return gen_rtx_REG(mode, take({8, 9, 10, 11}));
        case 't': return gen_rtx_REG(mode, take({8}));
        case 'u': return gen_rtx_REG(mode, take({9}));
        case 'x':
        case 'Y': return gen_rtx_REG(mode, take({21, 22, 23, 24}));
        case 'y': return gen_rtx_REG(mode, take({29, 30, 31, 32}));
        case 'm':
        case 'o':
        case 'V': return gen_rtx_MEM(mode, gen_rtx(PLUS, SI, hard_frame_pointer_reg, gen_rtx_CONST_INT(VOID, -8)));
        case '<': return push_slot(mode);
        case '>': return gen_rtx_MEM(mode, gen_rtx(POST_INC, SI, stack_pointer_reg));
        case 'p': return gen_rtx(PLUS, SI, gen_rtx_REG(SI, take({0, 1, 2, 3})), gen_rtx_CONST_INT(VOID, 12));
        case 'I': return immediate(0, 31);
        case 'J': return immediate(0, 63);
        case 'K': return immediate(-128, 127);
        case 'L': return immediate(255, 65535);
        case 'M': return immediate(0, 3);
        case 'N': return immediate(0, 255);
        case 'O': return immediate(0, 127);
        // The x87 constants 0.0 and 1.0, the SSE zero, other floating
        // constants; anything.
        case 'G': return mode_constants[variant][mode] ? mode_constants[variant][mode] : mode_constants[0][mode];
        case 'H':
        case 'C': return mode_constants[0][mode];
        case 'F':
          if (mode_constants[1][mode]) return mode_constants[1][mode];
          break;
        case 'i':
        case 'n':
        case 'e':
        case 'Z':
          if (immediate_bits(code) == 8) return immediate(0, 255);
          if (mode == QI) return immediate(-128, 127);
          if (mode == HI) return immediate(-32768, 32767);
          return immediate(-2147483647 - 1, 2147483647);
        default: break;
      }
    }
    if (!std::strcmp(predicate_name, "label")) return gen_rtx(LABEL_REF, VOID, label);
    return nullptr;
  }
};

// ---------------------------------------------------------------------
// Samples.

struct sample {
  int code, alt, variant;
  std::string att, intel;   // the text written
  rtx destination;          // operand 0 of a SET, or null
  std::string destination_att;
};

std::string written_in(int dialect, rtx insn, int code) {
  asm_dialect = assembler_dialect_number = dialect;
  recog_operands.insn = nullptr;
  extract_constrain_insn_cached(insn);
  return captured_output([&](FILE *) {
    current_output_insn = insn;
    output_insn_template(get_insn_template(code, insn), recog_operands.operand);
    current_output_insn = nullptr;
  });
}

// The flags register and the compares that the shapes leave without a
// mode take the mode given.
void give_flags_mode(rtx x, machine_mode mode) {
  if (!x) return;
  rtx_code c = code_of(x);
  if ((c == REG && reg_number(x) == 17 && mode_of(x) == VOID) || (c == COMPARE && mode_of(x) == VOID)) put_mode(x, mode);
  const char *format = rtx_format(c);
  for (int i = 0; format[i]; i++) {
    if (format[i] == 'e') give_flags_mode(rtx_op(x, i), mode);
    if (format[i] == 'E' && rtx_vec(x, i))
      for (int j = 0; j < rtx_vec_len(x, i); j++) give_flags_mode(rtx_vec_elt(x, i, j), mode);
  }
}

// Builds the alternative of the row, recognised as the row under one of
// the settings; null when none serves.
bool matching_letter_p(const std::string &letters) { return !letters.empty() && letters[0] >= '0' && letters[0] <= '9'; }

// The operands that may stand for operand n in the alternative: one for
// each of its letters that the predicate accepts, else the first of a few
// plain candidates that it accepts.
std::vector<rtx> candidates_for(const operand_table_row &o, int alt, machine_mode mode, operand_chooser &chooser) {
  std::vector<rtx> result;
  std::string letters = alternative_letters(o.constraint, alt);
  std::set<char> seen;
  for (char c : letters) {
    if (!seen.insert(c).second) continue;
    rtx x = chooser.choose(std::string(1, c), mode, o.predicate ? "" : "label");
    if (x && (!o.predicate || o.predicate(x, mode))) result.push_back(x);
  }
  if (!o.predicate && result.empty()) result.push_back(chooser.choose("", mode, "label"));
  // Conditions may ask for particular constants.
  if (letters.find_first_of("in") != std::string::npos)
    for (rtx x : {const_int_m1, const_int_1, const_int_0, gen_rtx_CONST_INT(VOID, 31)})
      if (!o.predicate || o.predicate(x, mode)) result.push_back(x);
  if (result.empty() && o.predicate) {
    std::vector<rtx> plain = {operand_chooser::push_slot(mode), const_int_0, const_int_1,
                              const_int_m1, gen_rtx_CONST_INT(VOID, 3),
                              gen_rtx_CONST_INT(VOID, 8), gen_rtx_CONST_INT(VOID, 255), gen_rtx(SYMBOL_REF, SI, "sym"),
                              gen_rtx_REG(mode, chooser.take({0, 1, 2, 3})),
                              gen_rtx_MEM(mode, gen_rtx(PLUS, SI, hard_frame_pointer_reg, gen_rtx_CONST_INT(VOID, -8)))};
    // Operators: comparisons and arithmetic, each as itself only (the
    // shape gives the operands).
    for (rtx_code c : {EQ, NE, GT, GE, LT, LE, GTU, GEU, LTU, LEU, UNORDERED, ORDERED, UNEQ, UNLT, UNLE, LTGT, PLUS,
                       MINUS, MULT, DIV, AND, IOR, XOR, ASHIFT})
      for (machine_mode m : {mode, VOID}) plain.push_back(gen_rtx(c, m, gen_rtx_REG(CC, 17), const_int_0));
    if (mode_constants[0][mode]) plain.push_back(mode_constants[0][mode]);
    // Several operators may pass where the condition tells them apart.
    for (rtx candidate : plain)
      if (o.predicate(candidate, mode)) {
        result.push_back(candidate);
        if (rtx_class_of(candidate) != '<' && rtx_class_of(candidate) != 'c' && rtx_class_of(candidate) != '2') break;
        if (result.size() == 6) break;
      }
  }
  if (result.empty()) result.push_back(gen_rtx_REG(mode, chooser.take({0, 1, 2, 3})));
  return result;
}

// Emits the row's shape with the operands and recognises it; the insn
// when it is the row's and chooses the alternative.
rtx try_operands(int code, int alt, rtx *operands, machine_mode flags_mode, operand_chooser &chooser) {
  const insn_table_row &row = insn_pattern_table[code];
  rtx pattern = sample_shape(code, operands);
  give_flags_mode(pattern, flags_mode);
  rtx body = code_of(pattern) == PARALLEL ? rtx_vec_elt(pattern, 0, 0) : pattern;
  bool call = code_of(body) == CALL || (code_of(body) == SET && code_of(set_src(body)) == CALL);
  rtx insn = call ? emit_call_insn(pattern) : emit_insn(pattern);
  reload_done = 1;
  insn_icode(insn) = recognize_insn_pattern(pattern, insn, nullptr);
  if (insn_icode(insn) != code) return nullptr;
  // Scratches take the registers of their alternative ("X" takes the
  // scratch itself).
  recog_operands.insn = nullptr;
  extract_insn(insn);
  for (int n = 0; n < row.n_operands; n++) {
    if (code_of(recog_operands.operand[n]) != SCRATCH) continue;
    std::string letters = alternative_letters(row.operand_rows[n].constraint, alt);
    machine_mode mode = mode_of(recog_operands.operand[n]);
    rtx chosen = nullptr;
    if (matching_letter_p(letters)) {
      rtx matched = recog_operands.operand[letters[0] - '0'];
      chosen = code_of(matched) == REG ? gen_rtx_REG(mode, reg_number(matched)) : matched;
    } else {
      chosen = chooser.choose(letters, mode, "");
    }
    if (chosen) *recog_operands.operand_loc[n] = chosen;
  }
  recog_operands.insn = nullptr;
  extract_insn(insn);
  if (!check_operand_constraints(1)) return nullptr;
  if (row.n_alternatives && chosen_alternative != alt) return nullptr;
  return insn;
}

// Builds the alternative of the row, recognised as the row under one of
// the settings; null when none serves.
rtx build_alternative(int code, int alt, int variant, rtx label) {
  const insn_table_row &row = insn_pattern_table[code];
  // Operands of no mode take floating modes in the alternatives of
  // floating registers, integer modes elsewhere.
  bool floating = false;
  for (int n = 0; n < row.n_operands; n++)
    if (alternative_letters(row.operand_rows[n].constraint, alt).find_first_of("ftuxY") != std::string::npos)
      floating = true;
  std::vector<machine_mode> void_modes = floating ? std::vector<machine_mode>{SF, DF, XF, TF}
                                                  : std::vector<machine_mode>{SI, HI, QI, DI, V4SF, V8QI};
  for (const setting &s : settings) {
    apply(s);
    for (machine_mode void_mode : void_modes) {
      operand_chooser chooser{variant, code, {}, label};
      std::vector<std::vector<rtx>> candidates(row.n_operands);
      for (int n = 0; n < row.n_operands; n++) {
        const operand_table_row &o = row.operand_rows[n];
        if (matching_letter_p(alternative_letters(o.constraint, alt))) continue;
        candidates[n] = candidates_for(o, alt, o.operand_mode ? machine_mode(o.operand_mode) : void_mode, chooser);
      }
      // Every combination of the candidates, a bounded number.
      std::vector<size_t> pick(row.n_operands, 0);
      for (int tries = 0; tries < 64; tries++) {
        rtx operands[max_recog_operands] = {};
        for (int n = 0; n < row.n_operands; n++)
          if (!candidates[n].empty()) operands[n] = candidates[n][pick[n]];
        // A matched operand is the same register, in its own mode.
        for (int n = 0; n < row.n_operands; n++) {
          const operand_table_row &o = row.operand_rows[n];
          std::string letters = alternative_letters(o.constraint, alt);
          if (!matching_letter_p(letters)) continue;
          rtx matched = operands[letters[0] - '0'];
          machine_mode mode = o.operand_mode ? machine_mode(o.operand_mode) : void_mode;
          operands[n] = matched && code_of(matched) == REG && mode_of(matched) != mode && mode != VOID
                            ? gen_rtx_REG(mode, reg_number(matched))
                            : matched;
        }
        for (machine_mode flags_mode : {CC, CCNO, CCGC, CCGOC, CCZ})
          if (rtx insn = try_operands(code, alt, operands, flags_mode, chooser)) return insn;
        int n = 0;
        for (; n < row.n_operands; n++) {
          if (candidates[n].empty()) continue;
          if (++pick[n] < candidates[n].size()) break;
          pick[n] = 0;
        }
        if (n == row.n_operands) break;
      }
    }
  }
  return nullptr;
}

// Alternatives of output functions that are split before output (their
// output functions refuse them).
bool split_by_rule(int code, int alt) {
  switch (code) {
    case 139: case 140: case 144: case 146: case 148: case 150:
      return alt >= 1 && alt <= 3;
    case 94: case 95: case 101: case 102: case 103: case 104:  // moves through integer registers
      return alt == 3 || alt == 4;
    default:
      return false;
  }
}

// The alternatives that are not sampled, and why.
struct unsampled_alternative {
  int code, alt;
  const char *reason;
};
constexpr const char earlier_row[] = "an earlier row of the same shape is recognised whenever this one's condition holds";
const unsampled_alternative unsampled_alternatives[] = {
    {45, 2, "alternative 1 takes every operand that alternative 2 takes"},
    {134, 0, earlier_row},
    {178, 0, "the conversion of a 64-bit integer exists in 64-bit code only; its condition holds without the "
             "387, where no expander forms it"},
    {672, 0, "the constraint check knows no letter O for the vector zero"},
};

// Whether the final pass's template writer writes a plain template: the
// sampler would compare nothing without it.
bool template_writer_built() {
  FILE *stream = std::tmpfile();
  FILE *saved = asm_output;
  asm_output = stream;
  output_insn_template("nop", nullptr);
  asm_output = saved;
  bool written = std::ftell(stream) > 0;
  std::fclose(stream);
  return written;
}

}  // namespace

TEST(Sampler, EveryAlternativeAssemblesAlikeInBothDialects) {
  ASSERT_TRUE(template_writer_built()) << "the final pass's template writer wrote nothing";
  init_emit_status();
  // The emission state goes with the test, however the test ends.
  struct emission_scope {
    ~emission_scope() { free_emit_status(current_emit_status); }
  } emission;
  rtx label = new_code_label();
  std::vector<sample> samples;
  std::vector<std::string> unsampled;
  for (int code = 0; code < insn_pattern_code_count; code++) {
    const insn_table_row &row = insn_pattern_table[code];
    rtx no_operands[max_recog_operands] = {};
    for (rtx &o : no_operands) o = const_int_0;
    if (!sample_shape(code, no_operands)) continue;  // a row of 64-bit code
    int alternatives = row.n_alternatives ? row.n_alternatives : 1;
    for (int alt = 0; alt < alternatives; alt++) {
      if (row.output_kind == 2 && !std::strcmp(static_cast<const char *const *>(row.output)[alt], "#")) continue;
      if (row.output_kind == 1 && !std::strcmp(static_cast<const char *>(row.output), "#")) continue;
      if (row.output_kind == 3 && split_by_rule(code, alt)) continue;
      if (code == 178) {  // recognised, but not an instruction of 32-bit code
        unsampled.push_back(std::to_string(code) + "/" + std::to_string(alt) + " " + row.name);
        continue;
      }
      for (int variant = 0; variant < 2; variant++) {
        rtx insn = build_alternative(code, alt, variant, label);
        if (!insn) {
          if (variant == 0) unsampled.push_back(std::to_string(code) + "/" + std::to_string(alt) + " " + row.name);
          break;
        }
        sample s{code, alt, variant, written_in(ASM_ATT, insn, code), written_in(ASM_INTEL, insn, code), nullptr, ""};
        // The destination operand of a SET, as the AT&T text names it.
        rtx body = insn_pattern(insn);
        if (code_of(body) == PARALLEL) body = rtx_vec_elt(body, 0, 0);
        recog_operands.insn = nullptr;
        extract_constrain_insn_cached(insn);
        rtx dest = row.n_operands > 0 ? recog_operands.operand[0] : nullptr;
        // String instructions name their registers implicitly.
        bool plain_destination = dest && get_attr_type(insn) != TYPE_STRING &&
                                 (code_of(dest) == REG || (code_of(dest) == MEM && code_of(mem_address(dest)) == PLUS));
        if (code_of(body) == SET && plain_destination && recog_operands.operand_loc[0] == &set_dest(body)) {
          asm_dialect = assembler_dialect_number = ASM_ATT;
          s.destination_att = captured_output([&](FILE *f) { print_operand(f, recog_operands.operand[0], 0); });
        }
        if (s.att.find("#") != std::string::npos || s.att.empty()) break;  // split by its output function
        samples.push_back(s);
      }
    }
  }
  // Every alternative that is written is sampled, or listed with its
  // reason; a listed one that is sampled now leaves the list.
  std::set<std::string> listed;
  for (const unsampled_alternative &u : unsampled_alternatives)
    listed.insert(std::to_string(u.code) + "/" + std::to_string(u.alt) + " " + insn_pattern_table[u.code].name);
  for (const std::string &u : unsampled) EXPECT_TRUE(listed.count(u)) << "not sampled: " << u;
  for (const std::string &l : listed)
    EXPECT_NE(std::find(unsampled.begin(), unsampled.end(), l), unsampled.end()) << "sampled now: " << l;

  // Both dialects through the assembler.
  // A directory of this run's own (other runs of the program may be
  // assembling at the same time), kept when the test fails.
  std::string pattern = ::testing::TempDir() + "samplerXXXXXX";
  std::vector<char> made(pattern.begin(), pattern.end());
  made.push_back(0);
  ASSERT_NE(mkdtemp(made.data()), nullptr);
  std::string dir = made.data();
  for (int dialect = 0; dialect < 2; dialect++) {
    std::string file = dir + (dialect ? "/intel.s" : "/att.s");
    FILE *f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    if (dialect) std::fprintf(f, "\t.intel_syntax\n");
    for (const sample &s : samples)
      std::fprintf(f, "S_%d_%d_%d:\n%s", s.code, s.alt, s.variant, (dialect ? s.intel : s.att).c_str());
    std::fprintf(f, "L%d:\n", label_number(label));
    std::fclose(f);
    std::string command = "i686-w64-mingw32-as --32 --fatal-warnings -o " + file + ".o " + file + " 2>" + file + ".err";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << file << ".err";
  }

  // Sample by sample, the same bytes.
  auto disassembly = [&](const char *name) {
    std::map<std::string, std::pair<std::string, std::string>> result;  // bytes, last instruction
    std::string command = "i686-w64-mingw32-objdump -d " + dir + "/" + name + ".s.o";
    FILE *p = popen(command.c_str(), "r");
    char line[512];
    std::string current;
    while (p && std::fgets(line, sizeof line, p)) {
      char label_name[64];
      if (std::sscanf(line, "%*x <%63[^>]>:", label_name) == 1) {
        current = label_name;
        continue;
      }
      char *tab1 = std::strchr(line, '\t');
      char *tab2 = tab1 ? std::strchr(tab1 + 1, '\t') : nullptr;
      if (current.empty() || !tab1) continue;
      std::string bytes(tab1 + 1, tab2 ? tab2 : tab1 + std::strlen(tab1));
      result[current].first += bytes;
      if (tab2) result[current].second = tab2 + 1;
    }
    if (p) pclose(p);
    return result;
  };
  auto att = disassembly("att"), intel = disassembly("intel");
  int compared = 0;
  for (const sample &s : samples) {
    std::string key = "S_" + std::to_string(s.code) + "_" + std::to_string(s.alt) + "_" + std::to_string(s.variant);
    if (!att.count(key) || !intel.count(key)) continue;
    compared++;
    EXPECT_EQ(att[key].first, intel[key].first)
        << insn_pattern_table[s.code].name << " alternative " << s.alt << ":\n" << s.att << s.intel;
  }
  EXPECT_EQ(compared, static_cast<int>(samples.size()));

  // The destination is the last operand of the last instruction.
  auto family = [](std::string r) {
    if (!r.empty() && r[0] == '%') r = r.substr(1);
    static const std::map<std::string, std::string> names = {
        {"al", "a"}, {"ah", "a"}, {"ax", "a"}, {"eax", "a"}, {"dl", "d"}, {"dh", "d"}, {"dx", "d"}, {"edx", "d"},
        {"cl", "c"}, {"ch", "c"}, {"cx", "c"}, {"ecx", "c"}, {"bl", "b"}, {"bh", "b"}, {"bx", "b"}, {"ebx", "b"},
        {"si", "si"}, {"esi", "si"}, {"sil", "si"}, {"di", "di"}, {"edi", "di"}, {"dil", "di"}, {"bp", "bp"}, {"ebp", "bp"}, {"st(0)", "st"}};
    auto found = names.find(r);
    return found == names.end() ? r : found->second;
  };
  int destinations = 0;
  for (const sample &s : samples) {
    if (s.destination_att.empty()) continue;
    std::string key = "S_" + std::to_string(s.code) + "_" + std::to_string(s.alt) + "_" + std::to_string(s.variant);
    std::string last = att[key].second;
    while (!last.empty() && (last.back() == '\n' || last.back() == ' ')) last.pop_back();
    size_t comma = last.rfind(',');
    if (comma == std::string::npos) continue;  // an instruction of one operand
    std::string shown = last.substr(comma + 1);
    std::string expected = s.destination_att;
    if (expected.find("-8(") == 0) expected = "-0x8" + expected.substr(2);
    destinations++;
    EXPECT_EQ(family(shown), family(expected))
        << insn_pattern_table[s.code].name << " alternative " << s.alt << ": " << last;
  }
  EXPECT_GT(destinations, 0);
  if (!HasFailure()) std::system(("rm -rf " + dir).c_str());
}
