// Operand extraction and constraint checking, asm operands, change groups
// with validated replacement, and the operand predicates.
#include "rtl/recog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/explow.h"
#include "expand/expmed.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "output/final.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/cfgcleanup.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "target-i386/i386.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

// The target's bit-field extraction patterns, as mode_for_extraction
// numbers them.
static constexpr int extraction_extv = 1, extraction_extzv = 2;

// The operand record of the insn at hand: extract_insn fills it, and the constraint check and the
// alternative table read it. Its insn member is set by extract_insn_if_needed alone, so after a
// direct extract_insn it is null and the cache does not vouch for the contents.
recog_operand_data recog_operands;
// The largest operand count seen in an asm so far; it does not go down.
int recog_asm_slots;
// The alternative that the last successful constraint check settled on, or -1 when none has been
// chosen for the extracted operands. The cached functions take any other value as proof that the
// check was done.
int chosen_alternative = -1;
operand_alternative operand_alternatives[max_recog_operands][max_recog_alternatives];

// Maps a constraint letter to its register class under the current target flags. NO_REGS covers
// both a letter that names no class and a class whose unit is switched off; callers treat the two
// alike, as a letter that accepts nothing.
int constraint_letter_class(char letter) {
  switch (letter) {
    case 'r': return GENERAL_REGS;
    case 'a': return AREG;
    case 'd': return DREG;
    case 'c': return CREG;
    case 'b': return BREG;
    case 'S': return SIREG;
    case 'D': return DIREG;
    case 'A': return AD_REGS;
    case 'q':
    case 'Q': return Q_REGS;
    case 'R': return LEGACY_REGS;
    case 'f': return target_flag_p(MASK_80387 | MASK_FLOAT_RETURNS) ? FLOAT_REGS : NO_REGS;
    case 't': return target_flag_p(MASK_80387 | MASK_FLOAT_RETURNS) ? FP_TOP_REG : NO_REGS;
    case 'u': return target_flag_p(MASK_80387 | MASK_FLOAT_RETURNS) ? FP_SECOND_REG : NO_REGS;
    case 'x': return target_flag_p(MASK_SSE | MASK_SSE2) ? SSE_REGS : NO_REGS;
    case 'Y': return target_flag_p(MASK_SSE2) ? SSE_REGS : NO_REGS;
    case 'y': return target_flag_p(MASK_MMX) ? MMX_REGS : NO_REGS;
    default: return NO_REGS;
  }
}

// Ranges include both ends. L is not a range: it takes just 255 and 65535, the masks of a low byte
// and a low halfword. Letters without a meaning here, such as O and P, accept nothing.
bool const_int_constraint_ok(int32_t value, char letter) {
  switch (letter) {
    case 'I': return value >= 0 && value <= 31;
    case 'J': return value >= 0 && value <= 63;
    case 'K': return value >= -128 && value <= 127;
    case 'L': return value == 255 || value == 65535;
    case 'M': return value >= 0 && value <= 3;
    case 'N': return value >= 0 && value <= 255;
    default: return false;
  }
}

// E and F take any CONST_DOUBLE, while G and H need one that the x87 or SSE classifier knows as
// special.
bool const_double_constraint_ok(rtx x, char letter) {
  if (code_of(x) != CONST_DOUBLE) return false;
  switch (letter) {
    case 'E':
    case 'F': return true;
    case 'G': return classify_387_constant(x) != 0;
    case 'H': return classify_sse_constant(x) != 0;
    default: return false;
  }
}

bool immediate_constraint_ok(rtx x, char letter) {
  switch (letter) {
    case 'e': return sign_extended_imm32_p(x) != 0;
    case 'Z': return zero_extended_imm32_p(x) != 0;
    default: return false;
  }
}

static bool pseudo_reg_p(rtx x) { return code_of(x) == REG && !hard_regno_p(reg_number(x)); }

// Looks at the first element of a PARALLEL alone, which is enough to choose the path in
// extract_insn. Whether the whole pattern is a well-formed asm is settled afterwards by
// count_asm_operands, which answers -1 if not.
static bool asm_pattern_p(rtx body) {
  if (code_of(body) == PARALLEL && rtx_vec(body, 0) && rtvec_len(rtx_vec(body, 0)) > 0)
    body = rtvec_elt(rtx_vec(body, 0), 0);
  return code_of(body) == ASM_OPERANDS || (code_of(body) == SET && code_of(set_src(body)) == ASM_OPERANDS);
}

int recognize_insn_uncached(rtx insn) {
  insn_icode(insn) = recognize_insn_pattern(insn_pattern(insn), insn, nullptr);
  return insn_icode(insn);
}

// How an operand with this constraint is accessed (OP_IN, OP_OUT or OP_INOUT).
static int operand_type_of(const char *constraint) {
  return constraint[0] == '=' ? OP_OUT : constraint[0] == '+' ? OP_INOUT : OP_IN;
}

// Fills recog_operands from the insn, from the asm itself or from the pattern table. The counts
// are cleared first, so a pattern without operands leaves an empty but consistent record, and
// chosen_alternative returns to -1 because an earlier choice says nothing about these operands.
void extract_insn(rtx insn) {
  recog_operand_data &r = recog_operands;
  r.insn = nullptr;
  r.n_operands = r.n_dups = r.n_alternatives = 0;
  chosen_alternative = -1;
  rtx body = insn_pattern(insn);
  // These patterns have no operands to check. With both counts at zero, check_operand_constraints
  // later accepts them at once as alternative 0.
  switch (code_of(body)) {
    case USE:
    case CLOBBER:
    case ASM_INPUT:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
      return;
    default:
      break;
  }
  if (asm_pattern_p(body)) {
    int n = count_asm_operands(body);
    if (n < 0) fatal_bad_insn(insn, "recog.c", 2010, "extract_insn");
    if (n > max_recog_operands) report_internal_abort("recog.c", 2012, "extract_insn");
    machine_mode modes[max_recog_operands];
    r.n_operands = static_cast<unsigned char>(n);
    recog_asm_slots = std::max(recog_asm_slots, n);
    extract_asm_operands(body, r.operand, r.operand_loc, r.constraint, modes);
    for (int i = 0; i < n; i++) r.operand_mode[i] = modes[i];
    if (n > 0) {
      // Alternatives are separated by commas, so "=r,m" has one comma and two alternatives. The
      // first operand's string stands for all of them.
      int commas = 0;
      for (const char *p = r.constraint[0]; *p; p++) commas += *p == ',';
      if (commas + 1 > max_recog_alternatives) report_internal_abort("recog.c", 2040, "extract_insn");
      r.n_alternatives = static_cast<unsigned char>(commas + 1);
    }
  } else {
    int icode = recognize_insn_cached(insn);
    if (icode < 0) fatal_bad_insn(insn, "recog.c", 2020, "extract_insn");
    const insn_table_row &row = insn_pattern_table[icode];
    // The record's arrays have fixed sizes, so the row is checked before anything is copied from
    // it.
    if (row.n_operands < 0 || row.n_operands > max_recog_operands || row.n_dups > max_dup_operands)
      report_internal_abort("recog.c", 2025, "extract_insn");
    if (row.n_alternatives > max_recog_alternatives) report_internal_abort("recog.c", 2040, "extract_insn");
    r.n_operands = static_cast<unsigned char>(row.n_operands);
    r.n_dups = row.n_dups;
    r.n_alternatives = row.n_alternatives;
    // Must run before the loop below, which asks an operand for its own mode when the table row
    // gives VOID.
    insn_extract(insn);
    // Each row is read whole before the record is written.
    const operand_table_row *rows = row.operand_rows;
    for (int i = 0, n = row.n_operands; i < n; i++) {
      const char *constraint = rows[i].constraint;
      machine_mode mode = machine_mode(rows[i].operand_mode);
      int type = operand_type_of(constraint);
      r.constraint[i] = constraint;
      r.operand_type[i] = type;
      r.operand_mode[i] = mode == VOID ? mode_of(r.operand[i]) : mode;
    }
    return;
  }
  // The asm path has constraints but no table rows, so access types are derived here from the
  // leading "=" or "+". A string without either is an input.
  for (int i = 0, n = r.n_operands; i < n; i++) r.operand_type[i] = operand_type_of(r.constraint[i]);
}

void extract_insn_if_needed(rtx insn) {
  // A negative insn code means that the insn is unrecognized or was changed: validate_change
  // resets the code to -1, which also makes this cache miss. extract_insn clears the record's
  // insn, so it has to be set after the call.
  if (recog_operands.insn == insn && insn_icode(insn) >= 0) return;
  extract_insn(insn);
  recog_operands.insn = insn;
}

static rtx strip_unary(rtx op) { return rtx_class_of(op) == '1' ? rtx_op(op, 0) : op; }

// Tries the alternatives in order and stops at the first that all operands satisfy. With strict
// above 0 registers must be hard ones of the right class; at 0 pseudos pass for register letters;
// below 0 nearly every operand passes for them. Returns 1 with chosen_alternative set, or 0 with
// it at -1.
int check_operand_constraints(int strict) {
  recog_operand_data &r = recog_operands;
  int n = r.n_operands, nalt = r.n_alternatives;
  chosen_alternative = 0;
  if (n == 0 || nalt == 0) return 1;
  // Each operand's place in its constraint string. All the cursors must move past the same
  // alternative in every round, even for operands that no longer matter, or later rounds would
  // compare letters of different alternatives.
  const char *cursor[max_recog_operands];
  int matching[max_recog_operands];
  bool earlyclobber[max_recog_operands];
  struct {
    int named, carrier;
  } funny[max_recog_operands];
  // What each operand is tested as: the operands stay as they are until
  // an alternative wins, so this is the same in every alternative.
  rtx tested[max_recog_operands];
  machine_mode tested_mode[max_recog_operands];
  int tested_offset[max_recog_operands];
  for (int i = 0; i < n; i++) {
    cursor[i] = r.constraint[i];
    matching[i] = -1;
    rtx op = r.operand[i];
    // The mode is taken before a unary operator or SUBREG is stripped, since the class test needs
    // the width of the operand as written.
    tested_mode[i] = mode_of(op);
    tested_offset[i] = 0;
    op = strip_unary(op);
    if (code_of(op) == SUBREG) {
      // A SUBREG of a hard register is tested as the register it selects. With 32-bit registers,
      // byte 4 of a 64-bit value in register 0 gives offset 1, so register 1 is the one looked at.
      rtx inner = subreg_inner(op);
      if (code_of(inner) == REG && hard_regno_p(reg_number(inner)))
        tested_offset[i] = subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(op), mode_of(op));
      op = inner;
    }
    tested[i] = op;
  }
  // A matching constraint: the operand it names (its number is read at
  // p, which moves past it) and whether the two match, as operands_match_p
  // answers.  The pair is recorded in matching, which outlives the
  // alternative.
  auto match_operand = [&](const char *&p, int opno, int *named) {
    const char *end;
    // The caller has already stepped past the first digit, so the number is read from p - 1.
    int m = constraint_operand_number(p - 1, &end);
    p = end;
    *named = m;
    // Starts as a match because the loosest level makes no comparison. An operand number beyond
    // the record is neither compared nor written to matching.
    int val = 1;
    if (strict >= 0 && m < n) val = operands_match_p(strip_unary(r.operand[m]), strip_unary(r.operand[opno]));
    if (m < n) {
      // Recorded in both directions, so that the earlyclobber test can start from either operand
      // of the pair.
      matching[opno] = m;
      matching[m] = opno;
    }
    return val;
  };
  // The address and offsettable letters, whose tests may make rtxs.
  auto memory_letter_wins = [&](char c, rtx op, int opno) {
    switch (c) {
      // An address letter is tested in the mode of the memory it would address, which comes from
      // operand_mode and not from the address expression.
      case 'p':
        return strict <= 0 || strict_valid_address_for_mode(machine_mode(r.operand_mode[opno]), op);
      case 'V':
        return code_of(op) == MEM && ((strict > 0 && !offsettable_mem_strict(op)) || reload_running);
      default:
        return (strict > 0 && offsettable_mem_strict(op)) || (strict == 0 && offsettable_mem_nonstrict(op)) ||
               (strict < 0 && (constant_p(op) || code_of(op) == MEM)) || (reload_running && pseudo_reg_p(op));
    }
  };
  do {
    int nfunny = 0;
    bool lose = false;
    for (int opno = 0; opno < n; opno++) {
      rtx op = tested[opno];
      machine_mode mode = tested_mode[opno];
      int offset = tested_offset[opno];
      bool win = false;
      earlyclobber[opno] = false;
      const char *p = cursor[opno];
      if (lose) {
        // The alternative is lost: of the rest of its letters only those
        // whose work outlives it are read (the matching pairs, and the
        // tests that may make rtxs); the others test the operand alone.
        int m;
        for (char c; (c = *p) != 0 && c != ',';) {
          p++;
          if (c == '#') {
            while (*p && *p != ',') p++;
          } else if (c >= '0' && c <= '9') {
            match_operand(p, opno, &m);
          } else if (c == 'p' || c == 'V' || c == 'o') {
            memory_letter_wins(c, op, opno);
          }
        }
        if (*p == ',') p++;
        cursor[opno] = p;
        continue;
      }
      // An alternative with no letters accepts anything; in ",r" that is the first one.
      if (*p == 0 || *p == ',') win = true;
      char c;
      while ((c = *p) != 0 && c != ',') {
        p++;
        switch (c) {
          case '?':
          case '!':
          case '*':
          case '%':
          case '=':
          case '+':
            break;
          case '#':
            while (*p && *p != ',') p++;
            break;
          case '&':
            // Just noted here; conflicts can be judged only once the whole alternative is known to
            // match.
            earlyclobber[opno] = true;
            break;
          case '0': case '1': case '2': case '3': case '4':
          case '5': case '6': case '7': case '8': case '9': {
            int m;
            int val = match_operand(p, opno, &m);
            if (val != 0) win = true;
            // An answer of 2 means that the operands match if the named one is replaced by this
            // one. The replacement waits until the alternative has won, since a lost alternative
            // must leave the operands as they were.
            if (val == 2 && strict > 0) funny[nfunny++] = {m, opno};
            break;
          }
          case 'p': case 'V': case 'o':
            if (memory_letter_wins(c, op, opno)) win = true;
            break;
          case 'g':
            // A register needs the class test at the strict levels; everything else is let through
            // by this letter.
            if (strict < 0 || code_of(op) != REG || (reload_running && pseudo_reg_p(op)) ||
                hard_reg_fits_class(op, GENERAL_REGS, offset, mode))
              win = true;
            break;
          case 'X':
            win = true;
            break;
          case 'm':
            if (code_of(op) == MEM || (strict < 0 && constant_p(op)) || (reload_running && pseudo_reg_p(op)))
              win = true;
            break;
          case '<':
            if (code_of(op) == MEM && (code_of(mem_address(op)) == PRE_DEC || code_of(mem_address(op)) == POST_DEC))
              win = true;
            break;
          case '>':
            if (code_of(op) == MEM && (code_of(mem_address(op)) == PRE_INC || code_of(mem_address(op)) == POST_INC))
              win = true;
            break;
          case 'E': case 'F': case 'G': case 'H':
            if (const_double_constraint_ok(op, c)) win = true;
            break;
          case 's':
            // The letter s wants a constant whose value is not known as a number, so numeric ones
            // are turned away before falling into the test for i.
            if (code_of(op) == CONST_INT || (code_of(op) == CONST_DOUBLE && mode_of(op) == VOID)) break;
            [[fallthrough]];
          case 'i':
            if (constant_p(op)) win = true;
            break;
          case 'n':
            if (code_of(op) == CONST_INT || (code_of(op) == CONST_DOUBLE && mode_of(op) == VOID)) win = true;
            break;
          case 'I': case 'J': case 'K': case 'L': case 'M': case 'N': case 'O': case 'P':
            if (code_of(op) == CONST_INT && const_int_constraint_ok(int_value(op), c)) win = true;
            break;
          case 'e': case 'Z':
            if (immediate_constraint_ok(op, c)) win = true;
            break;
          default: {
            // Letters left over are register classes. At level 0 a pseudo or SCRATCH may still be
            // given a fitting register, so it passes; a hard register must lie in the class
            // already.
            int cls = constraint_letter_class(c);
            if (cls == NO_REGS) break;
            if (strict < 0 || (strict == 0 && (pseudo_reg_p(op) || code_of(op) == SCRATCH)) ||
                (code_of(op) == REG && hard_reg_fits_class(op, cls, offset, mode)))
              win = true;
            break;
          }
        }
      }
      // Steps over the comma, so that the cursor stands at this operand's letters for the next
      // alternative.
      if (*p == ',') p++;
      cursor[opno] = p;
      if (!win) lose = true;
    }
    // An earlyclobber register is written before the inputs have all been read, so it must not
    // overlap another operand. Pure outputs are passed over unless they are memory, whose address
    // is still an input. An operand tied to it by a matching constraint may share the register if
    // the two do match.
    if (!lose && strict > 0) {
      for (int e = 0; e < n && !lose; e++) {
        if (!earlyclobber[e] || code_of(r.operand[e]) != REG) continue;
        for (int o = 0; o < n; o++) {
          if (o == e) continue;
          if (code_of(r.operand[o]) != MEM && r.operand_type[o] == OP_OUT) continue;
          if (!r.constraint[o] || !r.constraint[o][0]) continue;
          if (matching[e] == o && operands_match_p(r.operand[e], r.operand[o])) continue;
          if (!immune_to_clobber(r.operand[o], r.operand[e])) {
            lose = true;
            break;
          }
        }
      }
    }
    // Success leaves chosen_alternative at this round's number. Queued replacements are carried
    // out now, on the record alone and not in the insn's own pattern.
    if (!lose) {
      while (--nfunny >= 0) r.operand[funny[nfunny].named] = r.operand[funny[nfunny].carrier];
      return 1;
    }
    chosen_alternative++;
  } while (chosen_alternative < nalt);
  chosen_alternative = -1;
  // Level 0 falls back to the loosest level, which starts again from the first alternative. The
  // recursion is one deep, since the inner call has strict at -1.
  if (strict == 0) return check_operand_constraints(-1);
  return 0;
}

int check_operand_constraints_cached(int strict) {
  // Trusts an alternative chosen earlier without looking at the level it was checked at. It relies
  // on extraction putting -1 there for new operands.
  if (chosen_alternative == -1) return check_operand_constraints(strict);
  return 1;
}

void extract_constrain_insn_cached(rtx insn) {
  extract_insn_if_needed(insn);
  // After reload the strict check applies, as every operand must then sit in a real place. Failure
  // at this point ends in a fatal report and not in a return value.
  if (chosen_alternative == -1 && !check_operand_constraints(reload_done ? 1 : 0))
    fatal_bad_insn(insn, "recog.c", 2240, "extract_constrain_insn_cached");
}

// Only the corner of the table the last call wrote is cleared (the rest is
// still zero), so that every cell reads as if the whole table had been.
void build_operand_alternative_table() {
  static int written_rows = 0, written_alternatives = 0;
  recog_operand_data &r = recog_operands;
  for (int i = 0; i < written_rows; i++)
    std::memset(operand_alternatives[i], 0, sizeof(operand_alternative) * size_t(written_alternatives));
  // Remembered for the next call's clearing. Stale penalties or flags would otherwise add up, as
  // reject and flags are accumulated with += and |= from zero.
  written_rows = r.n_operands;
  written_alternatives = r.n_alternatives;
  for (int i = 0; i < r.n_operands; i++) {
    const char *p = r.constraint[i];
    for (int j = 0; j < r.n_alternatives; j++) {
      operand_alternative &alt = operand_alternatives[i][j];
      alt.reg_class = NO_REGS;
      alt.constraint = p;
      // These two use -1 for "none", because 0 is a valid operand number; the cleared table alone
      // would not do.
      alt.matches = -1;
      alt.matched = -1;
      if (*p == 0 || *p == ',') {
        // An empty alternative accepts anything. The comma must be skipped before continuing, as
        // the common step at the end of the loop is not reached.
        alt.flags |= OPALT_ANYTHING_OK;
        if (*p == ',') p++;
        continue;
      }
      char c;
      while ((c = *p) != 0 && c != ',') {
        p++;
        switch (c) {
          case '#':
            while (*p && *p != ',') p++;
            break;
          case '=': case '+': case '*': case '%':
          case 'E': case 'F': case 'G': case 'H': case 'I': case 'J':
          case 'K': case 'L': case 'M': case 'N': case 'O': case 'P':
          case 's': case 'i': case 'n':
            break;
          case '?':
            alt.reject += 6;
            break;
          case '!':
            alt.reject += 600;
            break;
          case '&':
            alt.flags |= OPALT_EARLYCLOBBER;
            break;
          case '0': case '1': case '2': case '3': case '4':
          case '5': case '6': case '7': case '8': case '9': {
            const char *end;
            int m = constraint_operand_number(p - 1, &end);
            p = end;
            // Both sides of the tie are noted: this operand names m, and m learns who refers to
            // it. The row written for m may lie beyond the operand count, so written_rows grows to
            // have it cleared next time.
            alt.matches = m;
            if (m < max_recog_operands) {
              operand_alternatives[m][j].matched = i;
              written_rows = std::max(written_rows, m + 1);
            }
            break;
          }
          case 'm': alt.flags |= OPALT_MEMORY_OK; break;
          case '<': alt.flags |= OPALT_DECMEM_OK; break;
          case '>': alt.flags |= OPALT_INCMEM_OK; break;
          case 'V': alt.flags |= OPALT_NONOFFMEM_OK; break;
          case 'o': alt.flags |= OPALT_OFFMEM_OK; break;
          case 'X': alt.flags |= OPALT_ANYTHING_OK; break;
          case 'p':
            alt.flags |= OPALT_IS_ADDRESS;
            // An address is held in general registers, so the class is widened as well as the flag
            // set.
            alt.reg_class = reg_class_subunion(alt.reg_class, GENERAL_REGS);
            break;
          case 'g':
          case 'r':
            alt.reg_class = reg_class_subunion(alt.reg_class, GENERAL_REGS);
            break;
          default:
            // Classes of several letters are merged, so "ad" gives one class covering both
            // registers. A letter without a class adds NO_REGS.
            alt.reg_class = reg_class_subunion(alt.reg_class, constraint_letter_class(c));
            break;
        }
      }
      if (*p == ',') p++;
    }
  }
}

// Whether every hard register that a value of the mode occupies is in the class. The offset is
// applied first, then the count is taken from the shifted register: a value needing two registers
// that starts at the last one of its class is refused.
bool hard_reg_fits_class(rtx reg, int reg_class, int offset, machine_mode mode) {
  if (code_of(reg) != REG) return false;
  int regno = reg_number(reg);
  if (!hard_regno_p(regno)) return false;
  regno += offset;
  int count = hard_regno_nregs(regno, mode);
  for (int k = 0; k < count; k++)
    if (!hard_regno_p(regno + k) || !reg_class_contains_p(reg_class, regno + k)) return false;
  return true;
}

// Outputs plus inputs of an asm, or -1 if the pattern is not a well-formed asm. Since -1 and 0
// differ, callers also use the sign to ask whether this is an asm at all.
int count_asm_operands(rtx body) {
  switch (code_of(body)) {
    case ASM_OPERANDS:
      return rtvec_len(asm_inputs(body));
    case SET:
      if (code_of(set_src(body)) == ASM_OPERANDS) return rtvec_len(asm_inputs(set_src(body))) + 1;
      return -1;
    case PARALLEL: {
      rtvec v = rtx_vec(body, 0);
      if (!v || rtvec_len(v) == 0) return -1;
      rtx first = rtvec_elt(v, 0);
      if (code_of(first) == SET && code_of(set_src(first)) == ASM_OPERANDS) {
        // Trailing clobbers are no operands. With two outputs, three inputs and one clobber the
        // vector has three elements, last drops to 1, and the answer is 3 + 1 + 1 = 5.
        int last = rtvec_len(v) - 1;
        while (last > 0 && code_of(rtvec_elt(v, last)) == CLOBBER) last--;
        rtvec inputs = asm_inputs(set_src(first));
        for (int i = 0; i <= last; i++) {
          rtx elt = rtvec_elt(v, i);
          // Each output's SET repeats the asm, and all must share the very same input vector. The
          // comparison is by pointer, so a copied but equal vector does not count.
          if (code_of(elt) != SET || code_of(set_src(elt)) != ASM_OPERANDS || asm_inputs(set_src(elt)) != inputs)
            return -1;
        }
        return rtvec_len(inputs) + last + 1;
      }
      if (code_of(first) == ASM_OPERANDS) {
        for (int i = 1; i < rtvec_len(v); i++)
          if (code_of(rtvec_elt(v, i)) != CLOBBER) return -1;
        return rtvec_len(asm_inputs(first));
      }
      return -1;
    }
    default:
      return -1;
  }
}

// Lists the outputs first and then the inputs, the order count_asm_operands assumes. Any array may
// be null if the caller has no use for it; the others must have room for that count. Returns the
// template, or null if the pattern is not an asm.
const char *extract_asm_operands(rtx body, rtx *operands, rtx **locations, const char **constraints,
                                 machine_mode *modes) {
  rtx asmop = nullptr;
  int outputs = 0;
  auto output = [&](rtx set) {
    if (operands) operands[outputs] = set_dest(set);
    // Locations point into the pattern itself, so storing through one changes the insn.
    if (locations) locations[outputs] = &set_dest(set);
    if (constraints) constraints[outputs] = asm_output_constraint(set_src(set));
    if (modes) modes[outputs] = mode_of(set_dest(set));
    outputs++;
  };
  switch (code_of(body)) {
    case ASM_OPERANDS:
      asmop = body;
      break;
    case SET:
      if (code_of(set_src(body)) != ASM_OPERANDS) return nullptr;
      asmop = set_src(body);
      output(body);
      break;
    case PARALLEL: {
      rtvec v = rtx_vec(body, 0);
      if (!v || rtvec_len(v) == 0) return nullptr;
      rtx first = rtvec_elt(v, 0);
      if (code_of(first) == ASM_OPERANDS) {
        asmop = first;
      } else if (code_of(first) == SET && code_of(set_src(first)) == ASM_OPERANDS) {
        asmop = set_src(first);
        // Clobbers among the elements are passed over by taking only the SETs.
        for (int i = 0; i < rtvec_len(v); i++)
          if (code_of(rtvec_elt(v, i)) == SET) output(rtvec_elt(v, i));
      } else {
        return nullptr;
      }
      break;
    }
    default:
      return nullptr;
  }
  rtvec inputs = asm_inputs(asmop), input_constraints = asm_input_constraints(asmop);
  for (int i = 0; i < rtvec_len(inputs); i++) {
    // Inputs are numbered after the outputs: with two outputs the first input is operand 2.
    int k = outputs + i;
    if (operands) operands[k] = rtvec_elt(inputs, i);
    if (locations) locations[k] = &rtvec_elt(inputs, i);
    if (constraints) constraints[k] = rtx_str(rtvec_elt(input_constraints, i), 0);
    // The mode comes from the constraint node, since an input that is an integer constant has no
    // mode of its own.
    if (modes) modes[k] = mode_of(rtvec_elt(input_constraints, i));
  }
  return asm_template(asmop);
}

// A symbolic constant, which position-independent code must vet.
static bool symbolic_constant_p(rtx op) {
  return code_of(op) == SYMBOL_REF || code_of(op) == LABEL_REF ||
         (code_of(op) == CONST && mentions_symbolic_reference_p(op));
}

// Without position-independent code any constant passes. With it, a symbolic one has to be a valid
// displacement.
static bool pic_ok(rtx op) { return !pic_level || !symbolic_constant_p(op) || valid_pic_displacement_p(op); }

// Checks one asm operand before reload, taking commas as nothing special, so it is enough to
// satisfy one letter of any alternative. Returns 1 for a match, 0 for none, and -1 when no letter
// matched but there was a digit, whose answer depends on another operand.
int asm_operand_ok(rtx op, const char *constraint) {
  if (reload_done) report_internal_abort("recog.c", 2650, "asm_operand_ok");
  int result = 0;
  while (char c = *constraint++) {
    switch (c) {
      case '=': case '+': case '*': case '%': case '?': case '!':
      case '#': case '&': case ',': case 'O': case 'P':
        break;
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        while (ISDIGIT(*constraint)) constraint++;
        result = -1;
        break;
      case 'p':
        if (pred_address(op, VOID)) return 1;
        break;
      case 'm':
      case 'V':
        // The predicates used here read volatile_operands_ok, so volatile memory may be refused
        // under the setting then in force.
        if (pred_memory(op, VOID)) return 1;
        break;
      case 'o':
        if (offsettable_mem_nonstrict(op)) return 1;
        break;
      case '<':
      case '>':
        if (code_of(op) == MEM) return 1;
        break;
      case 'E': case 'F': case 'G': case 'H':
        if (const_double_constraint_ok(op, c)) return 1;
        break;
      case 's':
        if (code_of(op) == CONST_INT || (code_of(op) == CONST_DOUBLE && mode_of(op) == VOID)) break;
        [[fallthrough]];
      case 'i':
        if (constant_p(op) && pic_ok(op)) return 1;
        break;
      case 'n':
        if (code_of(op) == CONST_INT || (code_of(op) == CONST_DOUBLE && mode_of(op) == VOID)) return 1;
        break;
      case 'I': case 'J': case 'K': case 'L': case 'M': case 'N':
        if (code_of(op) == CONST_INT && const_int_constraint_ok(int_value(op), c)) return 1;
        break;
      case 'X':
        return 1;
      case 'g':
        if (pred_general(op, VOID)) return 1;
        break;
      case 'e': case 'Z':
        if (immediate_constraint_ok(op, c)) return 1;
        break;
      default:
        // A register operand is accepted for any letter with a class, without asking for that
        // class: pseudos have yet to be given registers. BLK values do not fit in one.
        if (constraint_letter_class(c) != NO_REGS && mode_of(op) != BLK && pred_register(op, VOID)) return 1;
        break;
    }
  }
  return result;
}

bool asm_operands_valid(rtx pattern) {
  // After reload the operands are final, so the pattern is put in a temporary insn and held to the
  // strict constraints. This overwrites recog_operands and chosen_alternative.
  if (reload_done) {
    extract_insn(new_insn_raw(pattern));
    return check_operand_constraints(1) != 0;
  }
  int n = count_asm_operands(pattern);
  if (n < 0) return false;
  if (n == 0) return true;
  if (n > max_recog_operands) report_internal_abort("recog.c", 2760, "asm_operands_valid");
  rtx operands[max_recog_operands];
  const char *constraints[max_recog_operands];
  extract_asm_operands(pattern, operands, nullptr, constraints, nullptr);
  for (int i = 0; i < n; i++) {
    const char *c = constraints[i];
    if (*c == '%') c++;
    // A constraint that is a single digit is replaced by that of the operand it names: with "=r"
    // for operand 0 and "0" for operand 1, operand 1 is tested against "=r". Longer digit strings
    // are left to asm_operand_ok.
    if (ISDIGIT(c[0]) && c[1] == 0 && c[0] - '0' < n) c = constraints[c[0] - '0'];
    // The answer -1 is nonzero and so passes too; here just a plain 0 refuses the pattern.
    if (!asm_operand_ok(operands[i], c)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------
// Change groups.

namespace {
// One undo record: where a value was replaced, what stood there and the insn code to put back. The
// object is an insn, a MEM or null; a MEM has no code to save.
struct change_group_entry {
  rtx object;
  int saved_icode;
  rtx *location;
  rtx old_value;
};
}  // namespace

static change_group_entry *changes;
// Entries below this number are pending. An empty group is 0, and the array is kept for the next
// group.
static int num_changes;
static int changes_capacity;

// Stores the new value at once and records how to undo it. In a group the answer is 1 and validity
// is left open until apply_pending_changes; otherwise the change is judged now and taken back on
// failure.
int validate_change(rtx object, rtx *location, rtx new_value, bool in_group) {
  rtx old_value = *location;
  // Equal values leave no record, so the insn code stays valid and the pending count does not
  // move. queue_replacements relies on that count to see whether anything changed.
  if (old_value == new_value || rtx_equal_p(old_value, new_value)) return 1;
  // A lone change while a group is open would confirm or cancel the whole group with it.
  if (!in_group && num_changes != 0) report_internal_abort("recog.c", 3010, "validate_change");
  *location = new_value;
  if (num_changes == changes_capacity) {
    // Grows 150, 300, 600 and so on. The array may move, so entries must not be held by pointer
    // across calls.
    changes_capacity = changes_capacity ? changes_capacity * 2 : 150;
    changes = static_cast<change_group_entry *>(xrealloc(changes, sizeof(change_group_entry) * changes_capacity));
  }
  change_group_entry &e = changes[num_changes++];
  e.object = object;
  e.location = location;
  e.old_value = old_value;
  e.saved_icode = -1;
  if (object && code_of(object) != MEM) {
    e.saved_icode = insn_icode(object);
    // The old code no longer describes the changed pattern; -1 makes both recognition and operand
    // extraction start afresh.
    insn_icode(object) = -1;
  }
  if (in_group) return 1;
  return apply_pending_changes();
}

// Validates each changed object, then either keeps the whole group or undoes all of it. The bound
// is read anew in each round because the loop itself may add changes.
int apply_pending_changes() {
  rtx last_validated = nullptr;
  int i;
  for (i = 0; i < num_changes; i++) {
    rtx object = changes[i].object;
    // Skips a change without an object and one whose object was validated just before, which is
    // the usual case when several changes in a row hit the same insn.
    if (!object || object == last_validated) continue;
    if (code_of(object) == MEM) {
      if (!valid_address_for_mode(mode_of(object), mem_address(object))) break;
    } else if (insn_is_invalid(object)) {
      rtx pattern = insn_pattern(object);
      rtvec v = code_of(pattern) == PARALLEL ? rtx_vec(pattern, 0) : nullptr;
      if (v && rtvec_len(v) > 0 && code_of(rtvec_elt(v, rtvec_len(v) - 1)) == CLOBBER &&
          count_asm_operands(pattern) < 0) {
        // Drop the last clobber and try again when the change added here
        // comes up; the insn is not marked validated in the meantime.
        int len = rtvec_len(v);
        rtx shorter;
        // A PARALLEL of two becomes its first element alone, and a longer one is rebuilt one
        // shorter. The old vector is left untouched, because undoing must be able to restore it.
        if (len == 2) {
          shorter = rtvec_elt(v, 0);
        } else {
          rtvec nv = new_rtvec(len - 1);
          for (int j = 0; j < len - 1; j++) rtvec_elt(nv, j) = rtvec_elt(v, j);
          shorter = gen_rtx_fmt_E(PARALLEL, VOID, nv);
        }
        validate_change(object, &insn_pattern(object), shorter, true);
        last_validated = nullptr;
        continue;
      }
      // A bare USE or CLOBBER is accepted although nothing recognizes it.
      if (code_of(pattern) != USE && code_of(pattern) != CLOBBER) break;
    }
    last_validated = object;
  }
  if (i == num_changes) {
    num_changes = 0;
    return 1;
  }
  // A break out of the loop means that one object was invalid, so every change of the group goes
  // back, including the clobbers dropped on the way.
  cancel_pending_changes(0);
  return 0;
}

// Callers can note this number and later pass it to cancel_pending_changes to undo just what came
// after.
int pending_change_count() { return num_changes; }

void cancel_pending_changes(int count) {
  // Runs from the newest to the oldest. If one place went from A to B to C, the newest entry
  // restores B and the older one then A; the other order would end at B.
  for (int i = num_changes - 1; i >= count; i--) {
    *changes[i].location = changes[i].old_value;
    if (changes[i].object && code_of(changes[i].object) != MEM) insn_icode(changes[i].object) = changes[i].saved_icode;
  }
  num_changes = count;
}

// Recognizes the current pattern and returns true if it is not acceptable. This is more than a
// test: on success it stores the insn code and may wrap the pattern with the clobbers it needs,
// and after reload it also refills the operand record.
bool insn_is_invalid(rtx insn) {
  rtx pattern = insn_pattern(insn);
  int num_clobbers = 0;
  // Clobbers may be added only to a plain SET and only before reload. In the other cases the null
  // pointer tells the recognizer not to offer a match that would need them.
  int *clobbers = code_of(pattern) == SET && !reload_done && !reload_running ? &num_clobbers : nullptr;
  int icode = recognize_insn_pattern(pattern, insn, clobbers);
  bool is_asm = count_asm_operands(pattern) >= 0;
  if (is_asm && icode < 0) {
    if (!asm_operands_valid(pattern)) return true;
  } else if (icode < 0) {
    return true;
  }
  if (num_clobbers > 0) {
    // Clobbering a hard register could destroy a value live there, and nothing here knows what is
    // live, so such a match is refused.
    if (added_clobbers_hard_reg_p(icode)) return true;
    // The vector holds the original pattern in element 0 and leaves num_clobbers places for
    // add_clobbers to fill.
    rtvec v = new_rtvec(num_clobbers + 1);
    rtvec_elt(v, 0) = pattern;
    rtx with_clobbers = gen_rtx_fmt_E(PARALLEL, VOID, v);
    add_clobbers(with_clobbers, icode);
    insn_pattern(insn) = with_clobbers;
  }
  if (reload_done) {
    extract_insn(insn);
    if (!check_operand_constraints(1)) return true;
  }
  // Reached once every test has passed. An accepted asm keeps its negative code.
  insn_icode(insn) = icode;
  return false;
}

// Stands in for an expression that lost the mode it depended on and could not be simplified, so
// that the insn should fail recognition and not be kept with a wrong meaning.
static rtx unrecognizable_clobber(machine_mode mode) { return gen_rtx_fmt_e(CLOBBER, mode, const_int_0); }

// Queues the replacement of every occurrence of from below location, then tidies the expressions
// around it on the way back up. Nothing is validated here; the caller ends the group.
void queue_replacements(rtx *location, rtx from, rtx to, rtx object) {
  rtx x = *location;
  if (!x) return;
  rtx_code code = code_of(x);
  if (x == from || (code == REG && code_of(from) == REG && mode_of(x) == mode_of(from) &&
                    reg_number(x) == reg_number(from)) ||
      (code == code_of(from) && mode_of(x) == mode_of(from) && rtx_equal_p(x, from))) {
    // The inserted value is not searched in turn, so a replacement that itself contains from does
    // not recurse for ever.
    validate_change(object, location, to, true);
    return;
  }
  const char *format = rtx_format(code);
  bool has_op0 = rtx_length(code) > 0 && format[0] == 'e' && rtx_op(x, 0);
  // Taken before the operands are replaced: a constant put in place of a register has VOID mode,
  // and the extensions and SUBREGs below need to know how wide the operand was.
  machine_mode op0_mode = has_op0 ? mode_of(rtx_op(x, 0)) : VOID;
  int before = num_changes;
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      queue_replacements(&rtx_op(x, i), from, to, object);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) queue_replacements(&rtx_vec_elt(x, i, j), from, to, object);
    }
  }
  // If nothing below changed, this expression needs no tidying either.
  if (num_changes == before) return;
  if (has_op0 && rtx_op(x, 0) && mode_of(rtx_op(x, 0)) != VOID) op0_mode = mode_of(rtx_op(x, 0));

  char cls = rtx_class(code);
  // Restores the canonical operand order after a constant has moved into first place. (lt 4 x)
  // becomes (gt x 4): a comparison has to change its code along with the swap.
  if ((cls == 'c' || cls == '<') && swap_commutative_operands_p(rtx_op(x, 0), rtx_op(x, 1))) {
    rtx swapped = gen_rtx_fmt_ee(cls == 'c' ? code : swap_condition(code), mode_of(x), rtx_op(x, 1), rtx_op(x, 0));
    validate_change(object, location, swapped, true);
    x = *location;
    code = code_of(x);
  }
  machine_mode mode = mode_of(x);
  switch (code) {
    case PLUS:
      if (code_of(rtx_op(x, 1)) == CONST_INT)
        validate_change(object, location, simplify_gen_binary(PLUS, mode, rtx_op(x, 0), rtx_op(x, 1)), true);
      break;
    case MINUS:
      // Subtracting a constant is rewritten as adding its negative, so (minus x 4) becomes (plus x
      // -4).
      if (code_of(rtx_op(x, 1)) == CONST_INT || code_of(rtx_op(x, 1)) == CONST_DOUBLE)
        validate_change(object, location,
                        simplify_gen_binary(PLUS, mode, rtx_op(x, 0), simplify_gen_unary(NEG, mode, rtx_op(x, 1), mode)),
                        true);
      break;
    case ZERO_EXTEND:
    case SIGN_EXTEND:
      // An extension of a constant with no mode is meaningless by itself. It is folded using the
      // remembered operand mode, or else replaced by the marker that fails recognition.
      if (mode_of(rtx_op(x, 0)) == VOID) {
        rtx simple = op0_mode != VOID ? simplify_unary_operation(code, mode, rtx_op(x, 0), op0_mode) : nullptr;
        validate_change(object, location, simple ? simple : unrecognizable_clobber(mode), true);
      }
      break;
    case SUBREG: {
      rtx inner = subreg_inner(x);
      rtx simple = op0_mode != VOID ? simplify_subreg(mode, inner, op0_mode, subreg_byte(x)) : nullptr;
      // A SUBREG that does not simplify may stay if its inner value still has a mode; around a
      // constant without one it cannot.
      if (simple)
        validate_change(object, location, simple, true);
      else if (mode_of(inner) == VOID)
        validate_change(object, location, unrecognizable_clobber(mode), true);
      break;
    }
    case ZERO_EXTRACT:
    case SIGN_EXTRACT: {
      rtx mem = rtx_op(x, 0);
      // Narrowing changes the width of the memory access, which must not happen to volatile memory
      // or to an address whose side effect depends on the mode. Size and position must be known
      // numbers as well.
      if (code_of(mem) != MEM || code_of(rtx_op(x, 1)) != CONST_INT || code_of(rtx_op(x, 2)) != CONST_INT ||
          address_depends_on_mode(mem_address(mem)) || volatile_flag(mem))
        break;
      machine_mode wanted =
          machine_mode(mode_for_extraction(code == ZERO_EXTRACT ? extraction_extzv : extraction_extv, 1));
      if (wanted == NUM_MACHINE_MODES || mode_bitsize(wanted) >= mode_bitsize(mode_of(mem))) break;
      int pos = int_value(rtx_op(x, 2));
      int offset = pos / 8;
      pos %= int(mode_bitsize(wanted));
      rtx narrow = offset_mem_address(mem, wanted, offset, false, true);
      validate_change(object, &rtx_op(x, 2), gen_rtx_CONST_INT(VOID, pos), true);
      validate_change(object, &rtx_op(x, 0), narrow, true);
      break;
    }
    default:
      break;
  }
}

// Adds to the open group, so several replacements can be joined before one call of
// apply_pending_changes.
void replace_rtx_in_change_group(rtx from, rtx to, rtx insn) {
  queue_replacements(&insn_pattern(insn), from, to, insn);
}

// Any changes already pending are decided together with this replacement.
int replace_rtx_validated(rtx from, rtx to, rtx insn) {
  replace_rtx_in_change_group(from, to, insn);
  return apply_pending_changes();
}

namespace {
// Carries the arguments through the untyped data pointer of the pattern walk.
struct use_replacement {
  rtx from, to, insn;
};
}  // namespace

static void replace_in_use(rtx *location, void *data) {
  use_replacement *r = static_cast<use_replacement *>(data);
  queue_replacements(location, r->from, r->to, r->insn);
}

// Places that are set, and not read, are left to walk_pattern_uses to pass over; each use location
// gets its own replacement, and the group is judged once at the end.
int replace_rtx_in_uses_validated(rtx from, rtx to, rtx insn) {
  use_replacement r = {from, to, insn};
  walk_pattern_uses(&insn_pattern(insn), replace_in_use, &r);
  return apply_pending_changes();
}

// Rounds up to four-byte words: 1 to 4 bytes give 1, and 6 bytes give 2.
static int words_of(machine_mode mode) { return int((mode_size(mode) + 3) / 4); }

// Finds the one expression that uses reg as a direct operand and returns the place holding that
// expression, not the place of the register itself. Null means no such use or more than one found
// at this level.
rtx *single_use_location(rtx reg, rtx *location) {
  rtx x = *location;
  switch (code_of(x)) {
    case CONST_INT:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CLOBBER:
      return nullptr;
    case SET: {
      rtx dest = set_dest(x);
      rtx_code dc = code_of(dest);
      // A destination that is written whole does not read the register, so only the source is
      // searched. A SUBREG counts as whole when it covers as many words as its register. Other
      // destinations, such as memory with its address, are searched with the source.
      if (dc == CC0 || dc == PC || dc == REG ||
          (dc == SUBREG && code_of(subreg_inner(dest)) == REG &&
           words_of(mode_of(subreg_inner(dest))) == words_of(mode_of(dest))))
        return single_use_location(reg, &set_src(x));
      break;
    }
    case MEM:
    case SUBREG:
      return single_use_location(reg, &rtx_op(x, 0));
    default:
      break;
  }
  rtx *result = nullptr;
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  auto consider = [&](rtx *slot) -> bool {
    rtx sub = *slot;
    rtx *found;
    if (!sub)
      found = nullptr;
    else if (sub == reg || (code_of(reg) == REG && code_of(sub) == REG && reg_number(sub) == reg_number(reg)))
      found = location;
    else
      found = single_use_location(reg, slot);
    if (found) {
      // A second use ends the search, as the caller wants the use to be unique.
      if (result) return false;
      result = found;
    }
    return true;
  };
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (!consider(&rtx_op(x, i))) return nullptr;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (!consider(&rtx_vec_elt(x, i, j))) return nullptr;
    }
  }
  return result;
}

// Looks for the insn where reg dies or is set again and, if its log links say that the value came
// from insn, for the single use in it. Log links are not relied on once reload has begun. The
// search stops at a label, where other paths may join.
rtx *find_single_use_of_reg(rtx reg, rtx insn, rtx *user) {
  if (reload_done || reload_running || code_of(reg) != REG) return nullptr;
  for (rtx next = next_nonnote_insn(insn); next && code_of(next) != CODE_LABEL; next = next_nonnote_insn(next)) {
    // Insns that read the register while it stays live are stepped over; the value is not spent
    // there.
    if (!insn_p(next) || !dead_or_set_p(next, reg)) continue;
    for (rtx link = insn_log_links(next); link; link = note_next(link)) {
      if (note_datum(link) != insn) continue;
      rtx *result = single_use_location(reg, &insn_pattern(next));
      // The user is reported even when the use in it is not single and the answer is null.
      if (user) *user = next;
      return result;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------
// Operand predicates.

int volatile_operands_ok;

// Lets the memory predicates accept volatile references until forbid_volatile_operands is called;
// the setting is global, so it outlasts the function that made it.
void allow_volatile_operands() { volatile_operands_ok = 1; }
void forbid_volatile_operands() { volatile_operands_ok = 0; }

// A constant of VOID mode fits only integer modes, and a const_int must
// keep its value in the mode.
static bool constant_fits_mode_p(rtx op, machine_mode mode) {
  if (mode_of(op) == VOID && mode != VOID && !int_or_partial_mode_p(mode)) return false;
  if (code_of(op) == CONST_INT && mode != VOID && mode_width_truncate(int_value(op), mode) != int_value(op))
    return false;
  return true;
}

// Both conditions are needed: the constant has no mode or the wanted one, and position-independent
// code can refer to it.
static bool constant_mode_ok(rtx op, machine_mode mode) {
  return (mode_of(op) == VOID || mode_of(op) == mode || mode == VOID) && pic_ok(op);
}

// Any pseudo will do, but a hard register must belong to some class; one in NO_REGS cannot be
// allocated as an operand.
static bool register_with_class_p(rtx op) {
  return code_of(op) == REG && (!hard_regno_p(reg_number(op)) || hard_reg_class(reg_number(op)) != NO_REGS);
}

// The test of pred_general, which pred_nonimmediate makes too.  A
// register or memory reference is answered first, as the general path
// below answers it: an operand of VOID mode in a mode of its own fails
// there too, by the constant test or the mode test.
[[gnu::always_inline]] static inline int general_operand_test(rtx op, machine_mode mode) {
  rtx_code code = code_of(op);
  if (code == REG) return (mode == VOID || mode_of(op) == mode) && register_with_class_p(op);
  if (code == MEM) {
    if (mode != VOID && mode_of(op) != mode) return 0;
    // Volatile memory is refused by default, so that passes which merge or move operands do not
    // alter such accesses.
    if (volatile_flag(op) && !volatile_operands_ok) return 0;
    if (code_of(mem_address(op)) == ADDRESSOF) return 1;
    return ix86_legitimate_address_p(mode_of(op), mem_address(op), 0) != 0;
  }
  // From here on "any mode" means the operand's own, which makes the mode comparison below a
  // formality in that case.
  if (mode == VOID) mode = mode_of(op);
  if (!constant_fits_mode_p(op, mode)) return 0;
  if (constant_p(op)) return constant_mode_ok(op, mode);
  if (mode_of(op) != mode) return 0;
  if (code_of(op) == SUBREG) {
    rtx inner = subreg_inner(op);
    // A SUBREG wider than the memory inside would read bytes beyond the object.
    if (code_of(inner) == MEM && mode_size(mode) > mode_size(mode_of(inner))) return 0;
    // Before reload a nonzero byte offset into memory is refused in this form; afterwards it is
    // allowed.
    if (!reload_done && code_of(inner) == MEM && subreg_byte(op) != 0) return 0;
    if (mode_class_of(mode) == MODE_FLOAT && mode_size(mode) > mode_size(mode_of(inner))) return 0;
    op = inner;
  }
  switch (code_of(op)) {
    case REG:
      return register_with_class_p(op);
    case MEM:
      if (volatile_flag(op) && !volatile_operands_ok) return 0;
      if (code_of(mem_address(op)) == ADDRESSOF) return 1;
      return ix86_legitimate_address_p(mode_of(op), mem_address(op), 0) != 0;
    case ADDRESSOF:
      return 1;
    default:
      return 0;
  }
}

int pred_general(rtx op, machine_mode mode) { return general_operand_test(op, mode); }

// Tests the address non-strictly, so pseudos may serve as base or index. An ADDRESSOF is accepted
// unseen.
int valid_address_for_mode(machine_mode mode, rtx address) {
  if (code_of(address) == ADDRESSOF) return 1;
  return ix86_legitimate_address_p(mode, address, 0) != 0;
}

// The mode is that of the memory being addressed, not the mode of op.
int pred_address(rtx op, machine_mode mode) { return valid_address_for_mode(mode, op); }

int pred_register(rtx op, machine_mode mode) {
  if (mode != VOID && mode_of(op) != mode) return 0;
  if (code_of(op) == SUBREG) {
    rtx inner = subreg_inner(op);
    // Before reload a SUBREG of memory passes as a register operand if it is a valid general
    // operand, since reload can still load it into one.
    if (!reload_done && code_of(inner) == MEM) return pred_general(op, mode);
    if (mode_class_of(mode_of(op)) == MODE_FLOAT && mode_size(mode_of(op)) > mode_size(mode_of(inner))) return 0;
    op = inner;
  }
  if (code_of(op) == ADDRESSOF) return 1;
  return register_with_class_p(op);
}

// A SCRATCH before a register has been chosen for it, or the hard register that took its place; a
// pseudo is refused.
int pred_scratch(rtx op, machine_mode mode) {
  if (mode != VOID && mode_of(op) != mode) return 0;
  return code_of(op) == SCRATCH || (code_of(op) == REG && hard_regno_p(reg_number(op)));
}

int pred_immediate(rtx op, machine_mode mode) {
  if (!constant_fits_mode_p(op, mode)) return 0;
  if (code_of(op) == CONSTANT_P_RTX) return 1;
  return constant_p(op) && constant_mode_ok(op, mode);
}

int pred_const_int(rtx op, machine_mode mode) {
  return code_of(op) == CONST_INT && (mode == VOID || mode_width_truncate(int_value(op), mode) == int_value(op));
}

// Also true for whatever general_operand_test accepts that is not constant: a register, a memory
// reference or a SUBREG of either.
int pred_nonimmediate(rtx op, machine_mode mode) { return general_operand_test(op, mode) && !constant_p(op); }

int pred_nonmemory(rtx op, machine_mode mode) {
  if (constant_p(op)) return constant_fits_mode_p(op, mode) && constant_mode_ok(op, mode);
  if (mode != VOID && mode_of(op) != mode) return 0;
  if (code_of(op) == SUBREG) {
    if (!reload_done && code_of(subreg_inner(op)) == MEM) return pred_general(op, mode);
    op = subreg_inner(op);
  }
  return register_with_class_p(op);
}

// A push stores through a decremented stack pointer, and sizes are rounded up to an even number of
// bytes. Four bytes need a plain PRE_DEC. One byte moves the pointer by 2, which PRE_DEC cannot
// express, so it must be a PRE_MODIFY adding -2.
int pred_push(rtx op, machine_mode mode) {
  if (code_of(op) != MEM) return 0;
  if (mode != VOID && mode_of(op) != mode) return 0;
  unsigned size = mode_size(mode_of(op));
  unsigned rounded = (size + 1) & ~1u;
  rtx address = mem_address(op);
  if (rounded == size) return code_of(address) == PRE_DEC && rtx_op(address, 0) == stack_pointer_reg;
  if (code_of(address) != PRE_MODIFY || rtx_op(address, 0) != stack_pointer_reg) return 0;
  rtx sum = rtx_op(address, 1);
  return code_of(sum) == PLUS && rtx_op(sum, 0) == stack_pointer_reg && code_of(rtx_op(sum, 1)) == CONST_INT &&
         int_value(rtx_op(sum, 1)) == -int32_t(rounded);
}

int pred_memory(rtx op, machine_mode mode) {
  // Before reload a SUBREG of memory does not count as memory, though pred_register takes it;
  // after reload it does.
  if (!reload_done) return code_of(op) == MEM && pred_general(op, mode);
  if (mode != VOID && mode_of(op) != mode) return 0;
  rtx inner = code_of(op) == SUBREG ? subreg_inner(op) : op;
  return code_of(inner) == MEM && pred_general(op, mode);
}

int pred_comparison(rtx op, machine_mode mode) {
  return (mode == VOID || mode_of(op) == mode) && rtx_class_of(op) == '<';
}

// Post-increment and post-decrement step by the size of the access, so the same address means
// something else in another mode.
bool address_depends_on_mode(rtx address) {
  return code_of(address) == POST_INC || code_of(address) == POST_DEC;
}

// Returns the place of the constant, so that the caller can change it there. A sum of two
// constants is returned whole; otherwise the first operand is searched before the second. Terms
// that are not sums hide their constants.
rtx *find_constant_in_address(rtx *address) {
  rtx x = *address;
  switch (code_of(x)) {
    case CONST_INT:
    case SYMBOL_REF:
    case LABEL_REF:
    case CONST:
      return address;
    case PLUS: {
      if (constant_p(rtx_op(x, 0)) && constant_p(rtx_op(x, 1))) return address;
      if (rtx *found = find_constant_in_address(&rtx_op(x, 0))) return found;
      return find_constant_in_address(&rtx_op(x, 1));
    }
    default:
      return nullptr;
  }
}

// Whether every byte of the object can be addressed by adding to y. It is enough to try the last
// byte: for four bytes at x+8, x+11 must be a valid byte address. A BLK object, whose size is
// unknown, is taken as 16 bytes.
bool address_offsettable_for_mode(bool strict, machine_mode mode, rtx y) {
  auto valid = [strict](machine_mode m, rtx a) {
    return strict ? strict_valid_address_for_mode(m, a) != 0 : valid_address_for_mode(m, a) != 0;
  };
  if (constant_address_p(y)) return true;
  if (address_depends_on_mode(y)) return false;
  int32_t size = mode == BLK ? 16 : int32_t(mode_size(mode));
  int32_t largest = size - 1;
  if (code_of(y) == PLUS) {
    rtx whole = y;
    if (rtx *term = find_constant_in_address(&whole)) {
      // The constant is changed in place, tested and put back, which avoids building a new
      // address. The restore must come before every return, since y is part of a live insn.
      rtx saved = *term;
      *term = rtx_add_constant(saved, largest);
      bool ok = valid(QI, whole);
      *term = saved;
      return ok;
    }
  }
  // An address that changes its register would do so again for each part.
  if (rtx_class_of(y) == 'a') return false;
  rtx z;
  // With enough alignment the offset can go into the low part without disturbing the high part,
  // which is set up elsewhere.
  if (code_of(y) == LO_SUM && mode != BLK && unsigned(size) <= mode_alignment(mode) / 8)
    z = gen_rtx_fmt_ee(LO_SUM, mode_of(y), rtx_op(y, 0), rtx_add_constant(rtx_op(y, 1), largest));
  else
    z = rtx_add_constant(y, largest);
  return valid(QI, z);
}

int offsettable_mem_strict(rtx op) {
  return code_of(op) == MEM && address_offsettable_for_mode(true, mode_of(op), mem_address(op));
}

int offsettable_mem_nonstrict(rtx op) {
  return code_of(op) == MEM && address_offsettable_for_mode(false, mode_of(op), mem_address(op));
}

// ---------------------------------------------------------------------
// Insn splitting.

int split_jump_probability = -1;

// Adds to the counts that are there and does not reset them, so it is for new insns whose labels
// have not been counted yet.
void count_label_uses_in(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      count_label_uses_in(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) count_label_uses_in(rtx_vec_elt(x, i, j));
    }
  }
  if (code == LABEL_REF) label_uses(label_ref_label(x))++;
}

// The notes of an insn that its replacement must carry.
static void copy_notes_to_split_insns(rtx insn, rtvec elements) {
  int n = rtvec_len(elements);
  // Each note goes to the new insns it can apply to: exception regions to calls and, if such
  // exceptions are enabled, to insns that may trap; call properties to calls; non-local gotos to
  // jumps. Other kinds fit none and are dropped.
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
    reg_note_kind kind = note_kind(note);
    for (int i = n - 1; i >= 0; i--) {
      rtx x = rtvec_elt(elements, i);
      bool wanted = false;
      switch (kind) {
        case REG_EH_REGION:
          wanted = code_of(x) == CALL_INSN || (flag_non_call_exceptions && may_trap_p(insn_pattern(x)));
          break;
        case REG_NORETURN:
        case REG_SETJMP:
        case REG_ALWAYS_RETURN:
          wanted = code_of(x) == CALL_INSN;
          break;
        case REG_NON_LOCAL_GOTO:
          wanted = code_of(x) == JUMP_INSN;
          break;
        default:
          break;
      }
      if (wanted) insn_reg_notes(x) = cached_expr_list_node(kind, note_datum(note), insn_reg_notes(x));
    }
  }
}

[[gnu::noinline]] static rtx install_split(rtx result, rtx pattern, rtx insn, bool want_last, rtx before, rtx after,
                                          int probability);

rtx try_split(rtx pattern, rtx insn, bool want_last) {
  // Saved before the splitter runs, as the insn may be gone when the neighbours are needed to find
  // the new ones.
  rtx before = insn_prev(insn), after = insn_next(insn);
  // Only a jump insn is a conditional jump: the test of the code spares
  // the call for every other insn.
  if (code_of(insn) == JUMP_INSN && is_conditional_jump(insn))
    if (rtx note = lookup_reg_note(insn, REG_BR_PROB, nullptr)) split_jump_probability = int_value(note_datum(note));
  int probability = split_jump_probability;
  rtx result = split_insn_pattern(pattern, insn);
  // The probability is handed to the splitter through a global, so it must be cleared before any
  // other insn is split, or it would pass for that insn's own.
  split_jump_probability = -1;
  // Getting the same insn back is the sign that nothing was split.
  if (!result) return insn;
  return install_split(result, pattern, insn, want_last, before, after, probability);
}

// Puts the replacement RESULT that the splitter gave for PATTERN, the
// pattern of INSN, in place and splits the new insns further.  BEFORE and
// AFTER are INSN's neighbours as they were before the splitter ran.  Kept
// apart from try_split, so that the common answer "no split" stays cheap.
[[gnu::noinline]] static rtx install_split(rtx result, rtx pattern, rtx insn, bool want_last, rtx before, rtx after,
                                          int probability) {
  bool barrier = false;
  // A barrier after the old jump has to follow the new insns. The end mark moves beyond it, and a
  // new barrier is emitted once the old insn is gone.
  if (after && code_of(after) == BARRIER) {
    barrier = true;
    after = insn_next(after);
  }
  if (code_of(result) == SEQUENCE) {
    rtvec elements = rtx_vec(result, 0);
    int n = elements ? rtvec_len(elements) : 0;
    // A replacement holding the old pattern would split for ever.
    for (int i = 0; i < n; i++) {
      rtx x = rtvec_elt(elements, i);
      if (code_of(x) == INSN && rtx_equal_p(insn_pattern(x), pattern)) return insn;
    }
    int jumps = 0;
    for (int i = n - 1; i >= 0; i--) {
      rtx x = rtvec_elt(elements, i);
      if (code_of(x) != JUMP_INSN) continue;
      // Sets up the jump's label before the insn is in the chain, so that the target's use count
      // includes it.
      mark_jump_label(insn_pattern(x), x, false);
      jumps++;
      if (probability != -1 && is_conditional_jump(x) && !lookup_reg_note(x, REG_BR_PROB, nullptr)) {
        // Only a lone jump can take the probability over.
        if (jumps != 1) report_internal_abort("recog.c", 3120, "try_split");
        insn_reg_notes(x) = cached_expr_list_node(REG_BR_PROB, gen_rtx_CONST_INT(VOID, probability), insn_reg_notes(x));
      }
    }
    // The new call reads the same argument registers, so it takes over the list that says so.
    if (code_of(insn) == CALL_INSN)
      for (int i = n - 1; i >= 0; i--)
        if (code_of(rtvec_elt(elements, i)) == CALL_INSN) call_usage(rtvec_elt(elements, i)) = call_usage(insn);
    copy_notes_to_split_insns(insn, elements);
    if (code_of(insn) == INSN)
      for (int i = n - 1; i >= 0; i--)
        if (code_of(rtvec_elt(elements, i)) == INSN) count_label_uses_in(insn_pattern(rtvec_elt(elements, i)));
    // The new insns are linked in before the old one goes, since the old insn is the place they
    // are put after.
    rtx last = emit_insn_after(result, insn);
    delete_insn_and_related(insn);
    if (barrier) emit_barrier_after(last);
    // The new insns split further.
    for (rtx x = before ? insn_next(before) : chain_first_insn(); x && x != after; x = insn_next(x))
      if (!insn_deleted_p(x) && insn_p(x)) x = try_split(insn_pattern(x), x, true);
  } else if (rtx_equal_p(result, pattern)) {
    return insn;
  } else {
    // A single pattern reuses the insn. Its code is cleared because it belonged to the old
    // pattern, and the result is offered for splitting once more.
    insn_pattern(insn) = result;
    insn_icode(insn) = -1;
    try_split(result, insn, want_last);
  }
  // With want_last the answer is the last new insn, otherwise the first. Both are found from the
  // neighbours, or from the ends of the chain if there is none.
  if (want_last) return after ? insn_prev(after) : chain_last_insn();
  return before ? insn_next(before) : chain_first_insn();
}

// Returns the last insn of the split, or null if the insn was not split. A no-op move gives null
// too, even when it is turned into a deleted note.
rtx split_one_insn(rtx insn) {
  if (!insn_p(insn)) return nullptr;
  // A PARALLEL of one SET beside USEs and CLOBBERs is answered from its
  // shape, without the REG_UNUSED lookups.
  rtx set = insn_single_set(insn);
  if (set && noop_set_p(set)) {
    // A no-op move only gets in the way once registers are allocated.
    if (reload_done) turn_into_deleted_note(insn);
    return nullptr;
  }
  // Together with last this bounds the new insns: they lie after first, up to and including last.
  rtx first = insn_prev(insn);
  rtx last = try_split(insn_pattern(insn), insn, true);
  if (last == insn) return nullptr;
  turn_into_deleted_note(insn);
  if (reload_done && first != last) {
    // Splitters may leave subregs of hard registers behind.
    for (rtx x = insn_next(first);; x = insn_next(x)) {
      if (insn_p(x)) resolve_subreg_operands(x);
      if (x == last) break;
    }
  }
  return last;
}

// Splits every insn of every block, then has the blocks rebuilt around the new insns and, if
// asked, their life information brought up to date. changed_blocks is indexed by block number.
void split_all_insns(bool update_life) {
  int n = basic_block_count;
  fixed_bitset *changed_blocks = fixed_bitset_alloc(unsigned(n) + 1);
  bool changed = false;
  for (int i = n - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    rtx insn = b->head, next;
    for (; insn; insn = next) {
      // Read before splitting, because the insn may be deleted; the walk then goes on behind the
      // new insns without visiting them again.
      next = insn_next(insn);
      // Notes, labels and barriers never split: they spare the call.
      if (rtx last = insn_p(insn) ? split_one_insn(insn) : nullptr) {
        // Block boundaries stay before any barrier the split made.
        while (code_of(last) == BARRIER) last = insn_prev(last);
        fixed_bitset_set(changed_blocks, unsigned(i));
        changed = true;
        // The end test below has to see the last new insn, as the block's end may have moved to
        // it.
        insn = last;
      }
      if (insn == b->end) break;
    }
    // The chain ran out before the end of the block, so the block's bounds are broken.
    if (!insn) report_internal_abort("recog.c", 3180, "split_all_insns");
  }
  if (changed) {
    // Splitting renumbers the blocks after those split: keep the blocks
    // themselves to know which ones need life again.
    std::vector<cfg_block *> touched;
    for (int i = 0; i < n; i++)
      if (fixed_bitset_test(changed_blocks, unsigned(i))) touched.push_back(basic_block_at(i));
    std::vector<cfg_block *> old_blocks;
    for (int i = 0; i < n; i++) old_blocks.push_back(basic_block_at(i));
    // Sorted for the binary searches below. std::less is used since it gives a total order even
    // for unrelated pointers, which the plain operator does not promise.
    std::sort(old_blocks.begin(), old_blocks.end(), std::less<cfg_block *>());
    std::sort(touched.begin(), touched.end(), std::less<cfg_block *>());
    rescan_split_blocks(changed_blocks);
    std::free(changed_blocks);
    // The old set uses numbers that are no longer right and may be too small for the new blocks,
    // so a fresh one is made.
    changed_blocks = fixed_bitset_alloc(unsigned(basic_block_count) + 1);
    for (int i = 0; i < basic_block_count; i++) {
      cfg_block *b = basic_block_at(i);
      bool was_there = std::binary_search(old_blocks.begin(), old_blocks.end(), b, std::less<cfg_block *>());
      // A block needs new life information if an insn was split in it or if the rescan created it.
      if (!was_there || std::binary_search(touched.begin(), touched.end(), b, std::less<cfg_block *>()))
        fixed_bitset_set(changed_blocks, unsigned(i));
    }
    if (update_life) {
      // Old death notes have to go first, because the update adds them afresh for these blocks.
      count_or_drop_death_notes(changed_blocks, true);
      update_life_info(changed_blocks, LIFE_UPDATE_LOCAL, PROP_DEATH_NOTES);
    }
  }
  std::free(changed_blocks);
}

// ---------------------------------------------------------------------
// The peephole2 pass.

int peep2_search_start;

namespace {
// The window: a ring of slots, each with its insn (null when invalid,
// pc_expr at the end of the block) and the registers live before it.
constexpr int peep2_slots = 5;
// live_before belongs to the insn in the same slot; at the end-of-block marker it holds what is
// live at the block's end.
struct peep2_slot {
  rtx insn;
  bitmap live_before;
};
peep2_slot peep2_window[peep2_slots];
// One head for each slot and one more for the running live set.
bitmap_head peep2_heads[peep2_slots + 1];
int peep2_current;
}  // namespace

// Turns an offset from the current insn into a ring index: with the current slot at 3, offset 4
// gives 7 - 5 = 2. The line and function serve the abort report alone.
static int peep2_slot_at(int offset, const char *function, int line) {
  if (offset >= peep2_slots || offset < 0) report_internal_abort("recog.c", line, function);
  int slot = offset + peep2_current;
  return slot >= peep2_slots ? slot - peep2_slots : slot;
}

rtx peep2_next_insn(int offset) {
  int slot = peep2_slot_at(offset, "peep2_next_insn", 3210);
  rtx insn = peep2_window[slot].insn;
  // The end marker reads as null as well, so a pattern simply sees no further insn there.
  return insn == pc_expr ? nullptr : insn;
}

// Dead before the insn at the offset, so to ask about the state after the window, pass the offset
// just behind its last insn.
bool peep2_regno_dead_p(int offset, int regno) {
  int slot = peep2_slot_at(offset, "peep2_regno_dead_p", 3220);
  if (!peep2_window[slot].insn) report_internal_abort("recog.c", 3222, "peep2_regno_dead_p");
  return !bitmap_test_bit(peep2_window[slot].live_before, regno);
}

// Dead only if all hard registers that the value occupies are: one live part is enough to say no.
bool peep2_reg_dead_p(int offset, rtx reg) {
  int slot = peep2_slot_at(offset, "peep2_reg_dead_p", 3230);
  if (!peep2_window[slot].insn) report_internal_abort("recog.c", 3232, "peep2_reg_dead_p");
  int regno = reg_number(reg);
  for (int r = regno + hard_regno_nregs(regno, mode_of(reg)) - 1; r >= regno; r--)
    if (bitmap_test_bit(peep2_window[slot].live_before, r)) return false;
  return true;
}

// Finds a hard register of the class that is free before every insn of the range from..to and not
// in reg_set, or null. The registers found are added to reg_set, so repeated calls for one
// replacement give different ones.
rtx peep2_find_free_register(int from, int to, const char *class_letters, machine_mode mode, uint64_t *reg_set) {
  int first = peep2_slot_at(from, "peep2_find_free_register", 3240);
  int last = peep2_slot_at(to, "peep2_find_free_register", 3241);
  if (!peep2_window[first].insn) report_internal_abort("recog.c", 3243, "peep2_find_free_register");
  uint64_t live = 0;
  regset_to_hard_set(&live, peep2_window[first].live_before);
  // Gathers what is live at each point of the range, going around the ring. An empty slot means
  // that the range leaves the window.
  while (first != last) {
    if (++first >= peep2_slots) first = 0;
    if (!peep2_window[first].insn) report_internal_abort("recog.c", 3248, "peep2_find_free_register");
    regset_to_hard_set(&live, peep2_window[first].live_before);
  }
  int reg_class = class_letters[0] == 'r' ? GENERAL_REGS : constraint_letter_class(class_letters[0]);
  for (int i = 0; i < first_pseudo_register; i++) {
    // A rotating start spreads the registers handed out.
    int raw = peep2_search_start + i;
    if (raw >= first_pseudo_register) raw -= first_pseudo_register;
    int regno = hard_reg_alloc_order[raw];
    if (hard_reg_is_fixed[regno] || !reg_class_contains_p(reg_class, regno) || !hard_reg_mode_valid_p(regno, mode))
      continue;
    // A register nobody uses yet would need saving and restoring.
    if (!hard_reg_is_call_used[regno] && !hard_reg_ever_live[regno]) continue;
    // The frame pointer is not handed out before reload, when it is unknown whether it will be
    // needed, nor after it if it is.
    if ((regno == frame_pointer_regnum || regno == hard_frame_pointer_regnum) &&
        (!reload_done || need_frame_pointer))
      continue;
    int count = hard_regno_nregs(regno, mode);
    bool free = true;
    for (int j = count - 1; j >= 0 && free; j--)
      if (regno + j >= first_pseudo_register || ((*reg_set | live) >> (regno + j)) & 1) free = false;
    if (!free) continue;
    // All parts of a multi-register value are marked, not just the first.
    for (int j = count - 1; j >= 0; j--) *reg_set |= uint64_t(1) << (regno + j);
    if (++raw >= first_pseudo_register) raw = 0;
    peep2_search_start = raw;
    return gen_rtx_REG(mode, regno);
  }
  // After a failed search the next one begins at the start of the allocation order.
  peep2_search_start = 0;
  return nullptr;
}

// The slot before or after one in the ring.
static int peep2_prev_slot(int slot) { return slot == 0 ? peep2_slots - 1 : slot - 1; }
static int peep2_next_slot(int slot) { return slot == peep2_slots - 1 ? 0 : slot + 1; }

// Gives the call of the replacement what the replaced call had.
static void carry_call_over(rtx replacement, int match_length) {
  // Looks for the replaced call in the matched window, which includes the slot at match_length
  // itself. A window without a call falls through with nothing to do.
  for (int i = 0; i <= match_length; i++) {
    rtx old = peep2_window[peep2_slot_at(i, "peephole2_optimize", 3260)].insn;
    if (code_of(old) != CALL_INSN) continue;
    rtx call = nullptr;
    if (code_of(replacement) == SEQUENCE) {
      rtvec v = rtx_vec(replacement, 0);
      for (int k = (v ? rtvec_len(v) : 0) - 1; k >= 0 && !call; k--)
        if (code_of(rtvec_elt(v, k)) == CALL_INSN) call = rtvec_elt(v, k);
    } else if (code_of(replacement) == CALL_INSN) {
      call = replacement;
    }
    // A matched call must have a call in its replacement, or its effects would be lost.
    if (!call) report_internal_abort("recog.c", 3270, "peephole2_optimize");
    call_usage(call) = call_usage(old);
    for (rtx note = insn_reg_notes(old); note; note = note_next(note)) {
      reg_note_kind kind = note_kind(note);
      if (kind == REG_NORETURN || kind == REG_SETJMP || kind == REG_ALWAYS_RETURN)
        insn_reg_notes(call) = cached_expr_list_node(kind, note_datum(note), insn_reg_notes(call));
    }
    // A window holds at most one call.
    while (++i <= match_length)
      if (code_of(peep2_window[peep2_slot_at(i, "peephole2_optimize", 3280)].insn) == CALL_INSN)
        report_internal_abort("recog.c", 3281, "peephole2_optimize");
    return;
  }
}

// Links a replacement after an insn; returns its last insn.
static rtx emit_replacement_after(rtx replacement, rtx after) {
  // A sequence or bare pattern goes through the general emitter; a ready insn is linked as it is.
  if (code_of(replacement) == SEQUENCE || !insn_p(replacement)) return emit_insn_after(replacement, after);
  add_insn_after(replacement, after);
  return replacement;
}

// Puts the exception-region note of the replaced window back on the new
// insns that may throw, splitting the block after each one that does not
// end it.  Returns whether dead edges were purged.
static bool restore_eh_regions(cfg_block *&block, rtx note, rtx last_new, rtx before_new) {
  bool purged = false;
  // The block's present exception edge serves as the model for the edges of the blocks split off.
  cfg_edge *eh_edge = block->succ;
  while (eh_edge && !(eh_edge->flags & EDGE_EH)) eh_edge = eh_edge->succ_next;
  // Goes from the last new insn backwards. Each split leaves the earlier insns in the first part,
  // so the walk can continue there.
  for (rtx x = last_new; x != before_new; x = insn_prev(x)) {
    bool throws = code_of(x) == CALL_INSN || (flag_non_call_exceptions && insn_p(x) && may_trap_p(insn_pattern(x)) &&
                                              !lookup_reg_note(x, REG_EH_REGION, nullptr));
    if (!throws) continue;
    insn_reg_notes(x) = cached_expr_list_node(REG_EH_REGION, note_datum(note), insn_reg_notes(x));
    // The block's last insn can throw from where it stands; a throwing insn in the middle needs a
    // block boundary after it. With no exception edge to copy there is nothing to split for.
    if (x == block->end || !eh_edge) continue;
    cfg_edge *fallthru = split_block_after_insn(block, x);
    uint32_t flags = EDGE_ABNORMAL | EDGE_EH | (code_of(x) == CALL_INSN ? EDGE_ABNORMAL_CALL : 0);
    cfg_edge *handler = make_cfg_edge(fallthru->src, eh_edge->dest, flags);
    if (handler) {
      handler->probability = eh_edge->probability;
      // The two ways out of the new block must add up to the whole base.
      fallthru->probability = REG_BR_PROB_BASE - handler->probability;
    }
    // Drops edges of the split-off part that its insns no longer justify. The caller learns of it,
    // since blocks may have become unreachable.
    purged |= purge_dead_edges(fallthru->dest);
    // Handed back through the reference: the caller's loop goes on backwards and must compare
    // against the head of the first part.
    block = fallthru->src;
    if (handler) eh_edge = handler;
  }
  purged |= purge_dead_edges(block);
  return purged;
}

// Walks each block backwards, keeping a window of the following insns with the registers live
// before each. At every insn the matcher may replace it and some that follow; the window and live
// set are then rebuilt over the new insns, so these can take part in further matches.
void peephole2_optimize() {
  for (int i = 0; i < peep2_slots; i++) peep2_window[i].live_before = bitmap_init_head(&peep2_heads[i]);
  bitmap live = bitmap_init_head(&peep2_heads[peep2_slots]);
  // The old death notes are dropped here, because the life propagation of each block makes them
  // anew.
  count_or_drop_death_notes(nullptr, true);
  bool cleanup = false, relabel = false;

  for (int index = basic_block_count - 1; index >= 0; index--) {
    cfg_block *block = basic_block_at(index);
    // Empties the ring for a new block and puts the end marker in the last slot, so that matches
    // cannot reach into the block handled before.
    for (int i = 0; i < peep2_slots - 1; i++) peep2_window[i].insn = nullptr;
    peep2_window[peep2_slots - 1].insn = pc_expr;
    peep2_current = peep2_slots - 1;
    bitmap_assign(live, block->live_at_end);
    bitmap_assign(peep2_window[peep2_current].live_before, live);
    life_propagation_state *state = life_propagation_begin(block, live, nullptr, nullptr, PROP_DEATH_NOTES);

    rtx prev;
    for (rtx insn = block->end;; insn = prev) {
      // Read first, since a match deletes the insn.
      prev = insn_prev(insn);
      if (insn_p(insn)) {
        peep2_current = peep2_prev_slot(peep2_current);
        peep2_window[peep2_current].insn = insn;
        propagate_one_insn(state, insn);
        // Copied after the insn has been propagated, when live describes the point before it.
        bitmap_assign(peep2_window[peep2_current].live_before, live);

        int match_length = 0;
        if (rtx replacement = match_peephole2_pattern(insn_pattern(insn), insn, &match_length)) {
          // The window and the slot after it must fit the ring.
          if (match_length < 0 || match_length > peep2_slots - 2)
            report_internal_abort("recog.c", 3300, "peephole2_optimize");
          carry_call_over(replacement, match_length);
          int last_slot = peep2_slot_at(match_length, "peephole2_optimize", 3303);
          rtx last_old = peep2_window[last_slot].insn;
          // The note is fetched while the old insn is still in the chain, as the range is deleted
          // further on.
          rtx eh_note = lookup_reg_note(last_old, REG_EH_REGION, nullptr);
          // New insns go in behind the old window, and the insn before the window is noted, before
          // the old ones are deleted. The new insns are then exactly those after before_new up to
          // last_new.
          rtx last_new = emit_replacement_after(replacement, last_old);
          rtx before_new = insn_prev(insn);
          delete_insn_range(insn, last_old);
          if (eh_note) cleanup |= restore_eh_regions(block, eh_note, last_new, before_new);
          for (rtx x = last_new; x != before_new; x = insn_prev(x))
            if (code_of(x) == JUMP_INSN) relabel = true;

          // Life through the new insns, from what was live after the window.
          int slot = peep2_next_slot(last_slot);
          // Goes back to the state behind the window. The live set has already been carried
          // through the old insns, which no longer exist.
          bitmap_assign(live, peep2_window[slot].live_before);
          for (rtx x = last_new; x != before_new; x = insn_prev(x)) {
            if (!insn_p(x)) continue;
            // Slots are filled backwards from the one after the window. If three insns in slots 1
            // to 3 become one, it lands in slot 3, and that becomes the current slot.
            slot = peep2_prev_slot(slot);
            peep2_window[slot].insn = x;
            propagate_one_insn(state, x);
            bitmap_assign(peep2_window[slot].live_before, live);
          }
          peep2_current = slot;
        }
      }
      if (insn == block->head) break;
    }
    life_propagation_end(state);
  }

  // Counts up to and including peep2_slots, to empty the running live set as well.
  for (int i = 0; i <= peep2_slots; i++) bitmap_make_empty(&peep2_heads[i]);
  // Replacing a jump changes which labels are used, so the counts are taken again over the whole
  // chain.
  if (relabel) rebuild_label_uses(chain_first_insn());
  if (cleanup) {
    // Purged edges may leave blocks unreachable; the graph is cleaned first, so that life is then
    // computed on the blocks that remain.
    cleanup_flow_graph(0);
    update_life_info(nullptr, LIFE_UPDATE_GLOBAL_RM_NOTES, PROP_DEATH_NOTES);
  }
}
