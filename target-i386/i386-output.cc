// Operand and address printing in the AT&T and Intel dialects, the
// condition suffixes, the 387 and SSE output routines and the jump-table
// entries.  One thread writes the assembler file: characters go out
// without a lock each.

#include "target-i386/i386-output.h"

#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/expr.h"
#include "output/final.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "tree/real.h"

// Indexed by hard register number, so the order is ax, dx, cx, bx. print_reg checks that the
// number is below 4 before it reads an entry.
const char *const high_byte_register_name_table[4] = {"ah", "dh", "ch", "bh"};

// Position is the key: entry n is the debug-information number of hard register n, and -1 marks a
// register that has none. The two orders differ, so dx, register 1, maps to 2 and cx, register 2,
// maps to 1.
const int32_t debug_register_map[53] = {
    0,  2,  1,  3,  6,  7,  4,  5,                   // ax dx cx bx si di bp sp
    12, 13, 14, 15, 16, 17, 18, 19,                  // st(0) - st(7)
    -1, -1, -1, -1, -1,                              // arg, flags, fpsr, dirflag, frame
    21, 22, 23, 24, 25, 26, 27, 28,                  // xmm0 - xmm7
    29, 30, 31, 32, 33, 34, 35, 36,                  // mm0 - mm7
    -1, -1, -1, -1, -1, -1, -1, -1,                  // r8 - r15
    -1, -1, -1, -1, -1, -1, -1, -1,                  // xmm8 - xmm15
};

namespace {

// The hard register number of st(0). The other stack registers follow it, so st(n) is 8 + n.
constexpr int first_stack_reg = 8;


// Any value other than ASM_ATT takes the Intel branches; only the 'A' letter in print_operand
// tells a third value apart and aborts on it.
bool att_dialect() { return asm_dialect == ASM_ATT; }

// The line argument is a fixed tag that tells the call sites apart, not a position in this file,
// so a new call needs a number of its own. Because this never returns, a switch may end in it with
// its variables still unset.
[[noreturn]] void printer_abort(int line, const char *function) { report_internal_abort("i386.c", line, function); }


// The branch hint prefix of the conditional jump being output: only when
// tuning for the pentium4 and optimising for speed, and only where the
// recorded probability disagrees with the processor's static guess
// (backward branches taken).
void print_branch_hint(FILE *file) {
  if (!opt_level || opt_size || tune_processor != PROCESSOR_PENTIUM4) return;
  // The jump comes from the shared current_output_insn, not from an operand, so this works only
  // while that insn is the one being output. Without an insn or a probability note nothing is
  // printed.
  rtx insn = current_output_insn;
  rtx note = insn ? lookup_reg_note(insn, REG_BR_PROB, nullptr) : nullptr;
  if (!note) return;
  int32_t prob = int_value(note_datum(note));
  // Even odds are 5000 here; from 4500 to 5500 inclusive the prediction counts as undecided and
  // gets no prefix.
  if (prob >= 4500 && prob <= 5500) return;
  bool taken = prob > 5000;
  bool guessed_taken = !final_forward_branch_p(insn);
  // A forward jump with probability 9000 is taken but guessed not taken, so it gets "ds ; ". A
  // backward jump with 2000 is the opposite case and gets "cs ; ". A backward jump with 9000
  // agrees with the guess and gets nothing.
  if (taken == guessed_taken) return;
  std::fputs(taken ? "ds ; " : "cs ; ", file);
}

// The x87 size suffix of an operand ("%z").
void print_size_suffix(FILE *file, rtx x) {
  // Instructions between stack registers carry no size letter; only memory operands need one.
  if (code_of(x) == REG && x87_regno_p(reg_number(x))) return;
  if (!att_dialect()) return;
  machine_mode mode = mode_of(x);
  switch (mode_size(mode)) {
    case 2:
      putc_unlocked('s', file);
      return;
    case 4:
      // The letter depends on the kind of number as well as its size: 's' is a 4-byte float but a
      // 2-byte integer, and 'l' is a 4-byte integer but an 8-byte float. An 8-byte integer
      // therefore needs 'q'.
      putc_unlocked(mode == SF ? 's' : 'l', file);
      return;
    case 8:
      putc_unlocked(mode_class_of(mode) == MODE_INT ? 'q' : 'l', file);
      return;
    case 12:
    case 16:
      putc_unlocked('t', file);
      return;
    default:
      printer_abort(5101, "print_operand");
  }
}

// The SSE compare predicate of a comparison ("%D").
void print_sse_predicate(FILE *file, rtx_code code) {
  const char *text;
  // There is no predicate for "greater", so GE and GT are written as the negated tests nlt and
  // nle, with the operands left in their order.
  switch (code) {
    case EQ: case UNEQ: text = "eq"; break;
    case LT: case UNLT: text = "lt"; break;
    case LE: case UNLE: text = "le"; break;
    case UNORDERED: text = "unord"; break;
    case NE: case LTGT: text = "neq"; break;
    case GE: case UNGE: text = "nlt"; break;
    case GT: case UNGT: text = "nle"; break;
    case ORDERED: text = "ord"; break;
    default: printer_abort(5102, "print_operand");
  }
  std::fputs(text, file);
}

// The Intel size word of a memory operand.
const char *intel_size_word(rtx x, int code) {
  // A size letter wins over the mode: 'b' on a 4-byte operand gives BYTE, not DWORD.
  switch (code) {
    case 'b': return "BYTE";
    case 'w': return "WORD";
    case 'k': return "DWORD";
    default: break;
  }
  // The assembler names the 80-bit x87 operand (padded or not) TBYTE.
  if (mode_of(x) == XF || mode_of(x) == TF) return "TBYTE";
  // XF and TF have to be handled before this switch, since a 16-byte TF operand would otherwise
  // come out as XMMWORD.
  switch (mode_size(mode_of(x))) {
    case 1: return "BYTE";
    case 2: return "WORD";
    case 4: return "DWORD";
    case 8: return "QWORD";
    case 16: return "XMMWORD";
    default: printer_abort(5103, "print_operand");
  }
}

// CONST_INT is left out on purpose of the test for 'P': a plain integer address still goes through
// output_address_operand.
bool constant_address_code_p(rtx_code c) {
  return c == LABEL_REF || c == SYMBOL_REF || c == CONST || c == CONST_DOUBLE;
}

// The operand itself, register-sized or size-worded by the letter.
void print_plain_operand(FILE *file, rtx x, int code) {
  rtx_code c = code_of(x);
  if (c == REG) {
    print_reg(x, code, file);
    return;
  }
  if (c == MEM) {
    // 'X' and 'P' suppress the size words; every other letter that reaches this point prints them
    // in the Intel dialect.
    if (!att_dialect() && code != 'X' && code != 'P') {
      std::fputs(intel_size_word(x, code), file);
      std::fputs(" PTR ", file);
    }
    rtx address = mem_address(x);
    if (code == 'P' && constant_address_code_p(code_of(address)))
      print_address_constant(file, address);
    else
      output_address_operand(address);
    return;
  }
  if (c == CONST_DOUBLE && mode_of(x) == SF) {
    // A single-precision constant is written as the bit pattern of its target word, so 1.0 becomes
    // $0x3f800000 in AT&T and 0x3f800000 in Intel.
    uint32_t bits = real_to_target_sf_word(const_double_real_value(x));
    if (att_dialect()) putc_unlocked('$', file);
    std::fprintf(file, "0x%lx", static_cast<unsigned long>(bits));
    return;
  }
  if (c == CONST_DOUBLE && (mode_of(x) == DF || mode_of(x) == XF || mode_of(x) == TF)) {
    char text[real_text_size];
    real_to_decimal_string(const_double_real_value(x), text);
    std::fputs(text, file);
    return;
  }
  // 'P' drops the immediate marker, so a symbol foo prints as foo, where it would otherwise be
  // $foo or OFFSET FLAT:foo. A call target needs the bare form.
  if (code != 'P') {
    if (c == CONST_INT || c == CONST_DOUBLE) {
      if (att_dialect()) putc_unlocked('$', file);
    } else if (c == CONST || c == SYMBOL_REF || c == LABEL_REF) {
      output_short_string(file, att_dialect() ? "$" : "OFFSET FLAT:");
    }
  }
  if (c == CONST_INT)
    output_decimal(file, int_value(x));
  else
    print_address_constant(file, x);
}

// Accepts null, so a letter that wants a comparison can report an error for a missing operand
// before rtx_op is applied to it.
bool comparison_operand_p(rtx x) { return x && rtx_class_of(x) == '<'; }

}  // namespace

// ---------------------------------------------------------------------
// Registers.

namespace {
// "%e" and the name of each of the eight integer registers, as the AT&T
// dialect writes a word of them, made once from the register names.
struct word_register_texts {
  // Sixteen bytes must hold "%e", the register name and the terminating zero. The builder aborts
  // when they do not fit, so no truncated name is ever stored.
  char text[8][16];
  // Kept so that output_short_text is given the length along with the text; it is below 16 and
  // fits a byte.
  unsigned char length[8];
};
const word_register_texts &att_word_register_texts() {
  // Built on the first call and kept. hard_register_name_table must have its final names by then,
  // as later changes to it would not show up here.
  static const word_register_texts texts = [] {
    word_register_texts t{};
    for (int r = 0; r < 8; r++) {
      int n = std::snprintf(t.text[r], sizeof t.text[r], "%%e%s", hard_register_name_table[r]);
      if (n < 0 || size_t(n) >= sizeof t.text[r]) printer_abort(5200, "print_reg");
      t.length[r] = static_cast<unsigned char>(n);
    }
    return t;
  }();
  return texts;
}
}  // namespace

// One thread writes the assembler file: no lock per character.
void print_reg(rtx x, int code, FILE *file) {
  int regno = reg_number(x);
  // The commonest case: a word of one of the eight integer registers.
  if (code == 0 && unsigned(regno) < 8 && mode_size(mode_of(x)) == 4 && att_dialect()) {
    // This shortcut must write what the general path below would: "%", "e" and the table name. A
    // change to the spelling in one has to be made in the other.
    const word_register_texts &texts = att_word_register_texts();
    output_short_text(file, texts.text[regno], texts.length[regno]);
    return;
  }
  // In the order of debug_register_map these are the arg, flags, fpsr and frame registers, which
  // have no name an operand could use.
  if (regno == 16 || regno == 17 || regno == 18 || regno == 20) printer_abort(5201, "print_reg");
  if (att_dialect()) putc_unlocked('%', file);

  int size;
  // The letter decides the size and the mode counts only without one. An MMX register is forced to
  // size 2 whatever the letter, which prints its table name without an "e".
  if (code == 'w' || mmx_regno_p(regno)) size = 2;
  else if (code == 'b') size = 1;
  else if (code == 'k') size = 4;
  else if (code == 'q') size = 8;
  else if (code == 'y') size = 3;
  else if (code == 'h') size = 0;
  else size = static_cast<int>(mode_size(mode_of(x)));

  if (rex_int_regno_p(regno)) printer_abort(5202, "print_reg");
  switch (size) {
    case 3:
      // Size 3 is a marker for 'y', not a byte count. It only changes the stack top, which is
      // spelled st(0) in full; other registers fall through to their usual name.
      if (regno == first_stack_reg) {
        output_short_string(file, "st(0)");
        return;
      }
      [[fallthrough]];
    case 4:
    case 8:
    case 12:
      // A value of 8 or 12 bytes spans several integer registers and only the first is named: a DI
      // value in ax prints as eax.
      if (!x87_regno_p(regno) && !sse_regno_p(regno)) putc_unlocked('e', file);
      [[fallthrough]];
    case 2:
    case 16:
      output_short_string(file, hard_register_name_table[regno]);
      return;
    case 1:
      // Keeps the index inside the byte names; the 'h' case below does the same for its four
      // entries, where size 0 stands for the high byte.
      if (regno >= 8) printer_abort(5203, "print_reg");
      output_short_string(file, byte_register_name_table[regno]);
      return;
    case 0:
      if (regno >= 4) printer_abort(5204, "print_reg");
      output_short_string(file, high_byte_register_name_table[regno]);
      return;
    default:
      printer_abort(5205, "print_reg");
  }
}

// ---------------------------------------------------------------------
// Conditions.

void put_condition_code(rtx_code code, machine_mode mode, int reverse, int fp, FILE *file) {
  // A floating-point comparison is first turned into the integer condition that reads the same
  // flags. Only one condition can be printed, so a comparison that needs a bypass or a second test
  // aborts; the caller must have split it earlier.
  if (mode == CCFP || mode == CCFPU) {
    rtx_code bypass, first, second;
    ix86_fp_comparison_codes(code, &bypass, &first, &second);
    if (bypass != UNKNOWN || second != UNKNOWN) printer_abort(5301, "put_condition_code");
    code = ix86_fp_code_as_int_code(first);
    mode = CC;
  }
  // Reversal comes after the floating-point mapping, so it works on the integer condition: EQ with
  // reverse set prints "ne".
  if (reverse) code = reverse_condition(code);

  // Stays null when the flags described by the mode cannot answer the condition, for example GTU
  // in anything but CC. That aborts below instead of printing a suffix that tests a meaningless
  // flag.
  const char *suffix = nullptr;
  switch (code) {
    case EQ: suffix = "e"; break;
    case NE: suffix = "ne"; break;
    case GT:
      if (mode == CC || mode == CCNO || mode == CCGC) suffix = "g";
      break;
    case GTU:
      // "nbe" and "a" are the same condition. With fp set the spelling is the one the fcmov
      // mnemonics use, as with "nb", "u" and "nu" below.
      if (mode == CC) suffix = fp ? "nbe" : "a";
      break;
    case LT:
      // In these two modes the sign flag alone decides, hence "s"; "l" would also read the
      // overflow flag.
      if (mode == CCNO || mode == CCGOC) suffix = "s";
      else if (mode == CC || mode == CCGC) suffix = "l";
      break;
    case LTU:
      if (mode == CC) suffix = "b";
      break;
    case GE:
      if (mode == CCNO || mode == CCGOC) suffix = "ns";
      else if (mode == CC || mode == CCGC) suffix = "ge";
      break;
    case GEU:
      if (mode == CC) suffix = fp ? "nb" : "ae";
      break;
    case LE:
      if (mode == CC || mode == CCGC || mode == CCNO) suffix = "le";
      break;
    case LEU:
      if (mode == CC) suffix = "be";
      break;
    case UNORDERED: suffix = fp ? "u" : "p"; break;
    case ORDERED: suffix = fp ? "nu" : "np"; break;
    default: break;
  }
  if (!suffix) printer_abort(5302, "put_condition_code");
  output_short_string(file, suffix);
}

// ---------------------------------------------------------------------
// Operands.

void print_operand(FILE *file, rtx x, int code) {
  // Letters that return have written all they need, and some of them never look at x. Letters that
  // break go on to print_plain_operand, which sees the letter and may let it choose the size.
  switch (code) {
    case 0:
      break;
    case '*':
      if (att_dialect()) putc_unlocked('*', file);
      return;
    case '+':
      print_branch_hint(file);
      return;
    case 'A':
      if (asm_dialect == ASM_ATT) {
        putc_unlocked('*', file);
      } else if (asm_dialect == ASM_INTEL) {
        // An indirect target in a register prints as *%eax in AT&T and as plain eax in Intel;
        // anything else is put in brackets in Intel.
        if (code_of(x) != REG) {
          putc_unlocked('[', file);
          print_plain_operand(file, x, 0);
          putc_unlocked(']', file);
          return;
        }
      } else {
        printer_abort(5401, "print_operand");
      }
      break;
    case 'B': case 'L': case 'Q': case 'S': case 'T': case 'W': {
      // Pairs of a letter and its suffix: strchr finds the upper-case letter and the character
      // after it is printed, so 'Q' gives 'l'. The suffixes are lower case and cannot be mistaken
      // for a letter.
      static const char letters[] = "BbLlQlSsTtWw";
      if (att_dialect()) putc_unlocked(std::strchr(letters, code)[1], file);
      return;
    }
    case 'O':
      return;
    case 'z':
      print_size_suffix(file, x);
      return;
    case 'C': case 'F': case 'c': case 'f':
      if (!comparison_operand_p(x)) {
        if (code == 'c')
          output_operand_error("operand is neither a constant nor a condition code, invalid operand code 'c'");
        else
          output_operand_error("invalid operand code `%c'", code);
        return;
      }
      // The mode passed is that of the flags operand inside the comparison, as it tells which
      // flags are valid. Lower-case letters reverse the condition; 'F' and 'f' select the fcmov
      // spelling.
      put_condition_code(code_of(x), mode_of(rtx_op(x, 0)), code == 'c' || code == 'f',
                         code == 'F' || code == 'f', file);
      return;
    case 'D':
      if (!comparison_operand_p(x)) {
        output_operand_error("invalid operand code `%c'", code);
        return;
      }
      print_sse_predicate(file, code_of(x));
      return;
    case 's':
      print_plain_operand(file, x, 0);
      // The comma is part of what 's' prints, so a template must not write another one after the
      // operand.
      putc_unlocked(',', file);
      return;
    case 'b': case 'h':
      // Only ax, dx, cx and bx have byte and high-byte names in 32-bit code.
      if (code_of(x) == REG && reg_number(x) >= 4 && !mmx_regno_p(reg_number(x))) {
        // After the error the letter is cleared and the operand printed by its mode. Keeping 'h'
        // for si, register 4, would run into the abort in print_reg.
        output_operand_error("invalid operand code `%c'", code);
        code = 0;
      }
      break;
    case 'k': case 'q': case 'w': case 'y': case 'X': case 'P':
      break;
    default:
      output_operand_error("invalid operand code `%c'", code);
      code = 0;
      break;
  }
  print_plain_operand(file, x, code);
}

// ---------------------------------------------------------------------
// Addresses.

void print_operand_address(FILE *file, rtx address) {
  // The commonest address, a register plus a constant, splits into that
  // base and displacement with nothing added: written straight away.
  if (att_dialect() && code_of(address) == PLUS && code_of(rtx_op(address, 0)) == REG &&
      code_of(rtx_op(address, 1)) == CONST_INT) {
    // A displacement of 8 on bp prints as 8(%ebp). A zero is written too, as 0(%ebp).
    output_decimal(file, int_value(rtx_op(address, 1)));
    putc_unlocked('(', file);
    print_reg(rtx_op(address, 0), 0, file);
    putc_unlocked(')', file);
    return;
  }
  address_parts parts;
  // Every other address is split into base, index, scale and displacement; one that does not fit
  // this form is an internal error.
  if (!ix86_split_address_parts(address, &parts)) printer_abort(5501, "print_operand_address");
  rtx base = parts.base, index = parts.index, disp = parts.displacement;
  int32_t scale = parts.scale;

  if (!base && !index) {
    if (disp && code_of(disp) == CONST_INT) {
      // In Intel syntax a bare number would read as an immediate, so the segment prefix marks it
      // as a memory address.
      if (!att_dialect()) std::fputs("ds:", file);
      output_decimal(file, int_value(disp));
    } else {
      print_address_constant(file, disp);
    }
    return;
  }

  if (att_dialect()) {
    if (disp) {
      if (code_of(disp) == LABEL_REF)
        output_label_operand(disp);
      else
        print_address_constant(file, disp);
    }
    // The shape is disp(base,index,scale). Without a base the comma stays, as in (,%ecx,4),
    // because position tells the index from the base; a scale of 1 is left out.
    putc_unlocked('(', file);
    if (base) print_reg(base, 0, file);
    if (index) {
      putc_unlocked(',', file);
      print_reg(index, 0, file);
      if (scale != 1) {
        putc_unlocked(',', file);
        output_decimal(file, scale);
      }
    }
    putc_unlocked(')', file);
    return;
  }

  // Intel: the integer part of the displacement goes inside the brackets.
  rtx offset = nullptr;
  // Splits symbol plus integer: sym+8 with base bx, index cx and scale 4 prints as
  // sym[ebx+8+ecx*4].
  if (disp && code_of(disp) == CONST && code_of(rtx_op(disp, 0)) == PLUS &&
      code_of(rtx_op(rtx_op(disp, 0), 1)) == CONST_INT) {
    offset = rtx_op(rtx_op(disp, 0), 1);
    // A new CONST is made for the symbol alone; the address being printed is not modified.
    disp = gen_rtx(CONST, mode_of(disp), rtx_op(rtx_op(disp, 0), 0));
  }
  if (disp) {
    if (code_of(disp) == LABEL_REF)
      output_label_operand(disp);
    else if (code_of(disp) == CONST_INT)
      offset = disp;
    else
      print_address_constant(file, disp);
  }
  putc_unlocked('[', file);
  if (base) {
    print_reg(base, 0, file);
    if (offset) {
      // A negative number brings its own sign, so only zero and above need a plus: [ebp-4] but
      // [ebp+4].
      if (int_value(offset) >= 0) putc_unlocked('+', file);
      output_decimal(file, int_value(offset));
    }
  } else if (offset) {
    output_decimal(file, int_value(offset));
  } else {
    // With neither base nor offset a zero is written, so that the plus of the index has something
    // before it: [0+ecx*4].
    putc_unlocked('0', file);
  }
  if (index) {
    putc_unlocked('+', file);
    print_reg(index, 0, file);
    if (scale != 1) std::fprintf(file, "*%d", scale);
  }
  putc_unlocked(']', file);
}

// ---------------------------------------------------------------------
// Jump-table entries.

void ix86_output_addr_vec_elt(FILE *file, int label_number) {
  // Label number 12 gives the entry .long L12, an absolute address.
  std::fprintf(file, "%s%s%d\n", "\t.long\t", "L", label_number);
}

// The entry is the label's distance from the global offset table, so position-independent code can
// add its base register to it. The last parameter is ignored.
void ix86_output_addr_diff_elt(FILE *file, int label_number, int) {
  std::fprintf(file, "%s%s%d@GOTOFF\n", "\t.long\t", "L", label_number);
}

// ---------------------------------------------------------------------
// The 387 and SSE output routines.  They run after the register stack is
// converted: every x87 operand is a stack register and the registers that
// an insn pops carry death notes.

namespace {

bool stack_top_p(rtx x) { return code_of(x) == REG && reg_number(x) == first_stack_reg; }
bool sse_operand_p(rtx x) { return code_of(x) == REG && sse_regno_p(reg_number(x)); }
// Memory operands never count as dying, so callers can pass any operand without checking its kind
// first.
bool dies_p(rtx insn, rtx x) {
  return code_of(x) == REG && lookup_regno_note(insn, REG_DEAD, reg_number(x)) != nullptr;
}
bool integer_mode_operand_p(rtx x) { return mode_class_of(mode_of(x)) == MODE_INT; }

}  // namespace

// Returns a template whose %n and {AT&T|Intel} parts are still to be expanded. It lives in a
// static buffer that the next call overwrites, and it refers to the operands array as this
// function leaves it, possibly with entries 1 and 2 swapped.
const char *output_387_binary_op(rtx insn, rtx *operands) {
  // A mnemonic of at most five characters and the longest operand text.
  static char buffer[32];
  rtx_code op = code_of(operands[3]);
  bool integer_source = integer_mode_operand_p(operands[1]) || integer_mode_operand_p(operands[2]);
  const char *mnemonic, *sse_stem;
  switch (op) {
    case PLUS: mnemonic = integer_source ? "fiadd" : "fadd", sse_stem = "add"; break;
    case MINUS: mnemonic = integer_source ? "fisub" : "fsub", sse_stem = "sub"; break;
    case MULT: mnemonic = integer_source ? "fimul" : "fmul", sse_stem = "mul"; break;
    case DIV: mnemonic = integer_source ? "fidiv" : "fdiv", sse_stem = "div"; break;
    default: printer_abort(5601, "output_387_binary_op");
  }

  // One SSE register among the operands makes it an SSE instruction. Its template names only %0
  // and %2, so operand 1 must already be the same register as operand 0.
  if (sse_operand_p(operands[0]) || sse_operand_p(operands[1]) || sse_operand_p(operands[2])) {
    std::snprintf(buffer, sizeof buffer, "%s%s", sse_stem,
                  mode_of(operands[0]) == SF ? "ss\t{%2, %0|%0, %2}" : "sd\t{%2, %0|%0, %2}");
    return buffer;
  }

  const char *operand_text;
  bool top = stack_top_p(operands[0]);
  if (op == PLUS || op == MULT) {
    // Commutative: make operand 1 the register that is also the result.
    if (code_of(operands[2]) == REG && code_of(operands[0]) == REG &&
        reg_number(operands[2]) == reg_number(operands[0])) {
      // The template names operands by number, so the caller's array itself has to be swapped.
      rtx t = operands[1];
      operands[1] = operands[2];
      operands[2] = t;
    }
    // When operand 2 dies, the result must end up where the pop leaves it. For st(0) = st(0) +
    // st(1) with st(1) dead, faddp writes the sum to st(1), which becomes st(0) after the pop;
    // hence the reversed operand order when the result is the top.
    if (code_of(operands[2]) == MEM)
      operand_text = "%z2\t%2";
    else if (dies_p(insn, operands[2]))
      operand_text = top ? "p\t{%0, %2|%2, %0}" : "p\t{%2, %0|%0, %2}";
    else
      operand_text = top ? "\t{%y2, %0|%0, %y2}" : "\t{%2, %0|%0, %2}";
  } else {
    // The AT&T and Intel texts differ in which form carries the "r".
    if (code_of(operands[1]) == MEM)
      operand_text = "r%z1\t%1";
    else if (code_of(operands[2]) == MEM)
      operand_text = "%z2\t%2";
    else if (dies_p(insn, operands[2]))
      operand_text = top ? "{p\t%0, %2|rp\t%2, %0}" : "{rp\t%2, %0|p\t%0, %2}";
    else if (dies_p(insn, operands[1]))
      operand_text = top ? "{rp\t%0, %1|p\t%1, %0}" : "{p\t%1, %0|rp\t%0, %1}";
    else if (top)
      operand_text = stack_top_p(operands[1]) ? "\t{%y2, %0|%0, %y2}" : "r\t{%y1, %0|%0, %y1}";
    else
      operand_text = stack_top_p(operands[1]) ? "{\t%1, %0|r\t%0, %1}" : "{r\t%2, %0|\t%0, %2}";
  }
  // The longest case is a popping subtract or divide: 5 characters at most for the mnemonic, 20
  // for the operand text and a terminating zero make 26 of the 32 bytes. Recount before
  // lengthening a template.
  std::snprintf(buffer, sizeof buffer, "%s%s", mnemonic, operand_text);
  return buffer;
}

const char *output_fix_trunc(rtx insn, rtx *operands) {
  // Looks for the death of st(0), which decides whether the store may pop it.
  bool top_dies = lookup_regno_note(insn, REG_DEAD, first_stack_reg) != nullptr;
  bool dimode = mode_of(operands[0]) == DI;
  if (!stack_top_p(operands[1]) || code_of(operands[0]) != MEM) printer_abort(5701, "output_fix_trunc");
  // The 64-bit store always pops: a live top is copied first.
  if (dimode && !top_dies) output_insn_template("fld\t%y1", operands);
  // The order matters: operand 3, the truncating control word, must be loaded before the store
  // rounds, and operand 2 is loaded afterwards to bring back the normal rounding.
  output_insn_template("fldcw\t%3", operands);
  output_insn_template(top_dies || dimode ? "fistp%z0\t%0" : "fist%z0\t%0", operands);
  output_insn_template("fldcw\t%2", operands);
  // All instructions have been output already, so the returned template is empty.
  return "";
}

// eflags_p says where the result goes: 0 leaves it in the x87 status word, 1 sets the processor
// flags directly, and 2 also stores the status word in operand 0, which moves the compared values
// to operands 1 and 2.
const char *output_fp_compare(rtx insn, rtx *operands, int eflags_p, int unordered_p) {
  if (sse_operand_p(operands[0]) || sse_operand_p(operands[1])) {
    if (mode_of(operands[0]) == SF) return unordered_p ? "ucomiss\t{%1, %0|%0, %1}" : "comiss\t{%1, %0|%0, %1}";
    return unordered_p ? "ucomisd\t{%1, %0|%0, %1}" : "comisd\t{%1, %0|%0, %1}";
  }
  // With the status word as result, operand 0 is its destination.
  rtx first = eflags_p == 2 ? operands[1] : operands[0];
  rtx second = eflags_p == 2 ? operands[2] : operands[1];
  // x87 compares always take st(0) as their first operand, so any other register here is an
  // internal error.
  if (!stack_top_p(first)) printer_abort(5801, "output_fp_compare");
  bool top_dies = lookup_regno_note(insn, REG_DEAD, first_stack_reg) != nullptr;

  // Both stack registers die: compare and pop twice.
  if (code_of(second) == REG && x87_regno_p(reg_number(second)) && !stack_top_p(second) && top_dies &&
      dies_p(insn, second)) {
    // No fcomi form pops twice, so the compare pops once and the returned fstp pops the second
    // register. fstp leaves the processor flags alone, so the result survives.
    if (eflags_p == 1) {
      output_insn_template(unordered_p ? "fucomip\t{%y1, %0|%0, %y1}" : "fcomip\t{%y1, %0|%0, %y1}", operands);
      return "fstp\t%y0";
    }
    if (eflags_p == 2) return unordered_p ? "fucompp\n\tfnstsw\t%0" : "fcompp\n\tfnstsw\t%0";
    return unordered_p ? "fucompp" : "fcompp";
  }

  static const char *const templates[24] = {
      "fcom%z1\t%y1", "fcomp%z1\t%y1", "fucom%z1\t%y1", "fucomp%z1\t%y1", "ficom%z1\t%y1", "ficomp%z1\t%y1",
      nullptr, nullptr,
      "fcomi\t{%y1, %0|%0, %y1}", "fcomip\t{%y1, %0|%0, %y1}", "fucomi\t{%y1, %0|%0, %y1}",
      "fucomip\t{%y1, %0|%0, %y1}", nullptr, nullptr, nullptr, nullptr,
      "fcom%z2\t%y2\n\tfnstsw\t%0", "fcomp%z2\t%y2\n\tfnstsw\t%0", "fucom%z2\t%y2\n\tfnstsw\t%0",
      "fucomp%z2\t%y2\n\tfnstsw\t%0", "ficom%z2\t%y2\n\tfnstsw\t%0", "ficomp%z2\t%y2\n\tfnstsw\t%0",
      nullptr, nullptr};
  // Eight entries for each eflags_p, then 4 for an integer operand, 2 for unordered and 1 for a
  // pop. Status word result, float, unordered and dying top give 16 + 2 + 1 = 19, the fucomp with
  // fnstsw. Reordering the table breaks this sum.
  unsigned index = (unsigned(eflags_p) << 3) | (integer_mode_operand_p(second) ? 4 : 0) | (unordered_p ? 2 : 0) |
                   (top_dies ? 1 : 0);
  // The null entries are combinations with no instruction, such as an unordered integer compare or
  // fcomi with an integer operand.
  if (index > 23 || !templates[index]) printer_abort(5802, "output_fp_compare");
  return templates[index];
}

// Fills the truncating control word from the current one: both rounding
// bits set, round toward zero.  Where partial register writes stall, or
// for size, an or of the word; elsewhere the high byte is replaced, which
// also clears the precision and infinity bits.
void emit_387_truncating_cw(rtx normal, rtx truncating) {
  rtx word = gen_reg_rtx(HI);
  emit_insn(gen_x86_fnstcw_1(normal));
  emit_move_insn(word, normal);
  // From a word of 0x037f the or gives 0x0f7f, while replacing the high byte by 0x0c gives 0x0c7f.
  // Both have the two rounding bits set and the same exception masks in the low byte.
  rtx set_bits = tune_mask_p(tune_partial_reg_stall) || opt_size
                     ? gen_iorhi3(word, word, gen_rtx_CONST_INT(VOID, 0x0c00))
                     : gen_movsi_insv_1(word, gen_rtx_CONST_INT(VOID, 0x0c));
  if (!set_bits) printer_abort(5901, "emit_387_truncating_cw");
  emit_insn(set_bits);
  // The changed word goes to its own slot, so normal still holds the original control word for the
  // reload after the conversion.
  emit_move_insn(truncating, word);
}
