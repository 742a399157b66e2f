// Operands of recognised insns and their constraints, change groups, and
// the machine-independent operand predicates and address tests.
#ifndef QUELM_RTL_RECOG_H
#define QUELM_RTL_RECOG_H

#include <cstdint>

#include "rtl/rtl.h"
#include "target-i386/i386-regclass.h"

constexpr int max_recog_operands = 30;
// The insn pattern table repeats an operand at up to six places.
constexpr int max_dup_operands = 6;
constexpr int max_recog_alternatives = 30;

// The operands of the insn being matched or output.  Extraction checks
// that a pattern's counts fit before anything is stored.
struct recog_operand_data {
  rtx operand[max_recog_operands];
  rtx *operand_loc[max_recog_operands];
  const char *constraint[max_recog_operands];
  int32_t operand_mode[max_recog_operands];  // a machine_mode
  int operand_type[max_recog_operands];      // 0 input, 1 output, 2 input and output
  rtx *dup_loc[max_dup_operands];
  unsigned char dup_num[max_dup_operands];
  unsigned char n_operands, n_dups, n_alternatives;
  rtx insn;  // the insn the record was filled for, or null
};

enum { OP_IN = 0, OP_OUT = 1, OP_INOUT = 2 };

extern recog_operand_data recog_operands;
// The most operand slots asm extraction has filled (0 when it has filled
// none): past the slots that the recognisers and the rules reach, only
// asm operands are stored, so extraction empties the slots beyond those
// only up to here.
extern int recog_asm_slots;
// The alternative chosen by the last constraint check, -1 when none.
extern int chosen_alternative;

// One operand in one alternative, pre-digested from its constraint.
struct operand_alternative {
  const char *constraint;  // where this alternative's letters begin
  int reg_class;           // union of the classes the letters allow
  int reject;              // 6 per "?", 600 per "!"
  int matches;             // the operand this one must equal, -1 none
  int matched;             // the operand that must equal this one, -1 none
  unsigned char flags;     // OPALT_* below
};

enum : unsigned char {
  OPALT_EARLYCLOBBER = 1,
  OPALT_MEMORY_OK = 2,
  OPALT_OFFMEM_OK = 4,
  OPALT_NONOFFMEM_OK = 8,
  OPALT_DECMEM_OK = 16,
  OPALT_INCMEM_OK = 32,
  OPALT_IS_ADDRESS = 64,
  OPALT_ANYTHING_OK = 128,
};

extern operand_alternative operand_alternatives[max_recog_operands][max_recog_alternatives];

// The register class of a constraint letter (NO_REGS when it names none
// or its condition is off).
int constraint_letter_class(char letter);
// Whether a constant satisfies one of the integer constraint letters "I"
// to "P".
bool const_int_constraint_ok(int32_t value, char letter);
// Whether x is a floating constant that satisfies one of the constraint
// letters "E" to "H".
bool const_double_constraint_ok(rtx x, char letter);
// Whether x satisfies one of the immediate constraint letters "e" (a
// sign-extended 32-bit immediate) and "Z" (a zero-extended one).
bool immediate_constraint_ok(rtx x, char letter);

// The operand number of a matching constraint: the run of decimal digits
// that starts at p, read as strtoul reads it (a number too large for an
// unsigned long reads as its largest value) and converted to int; *end
// is set past the digits.
inline int constraint_operand_number(const char *p, const char **end) {
  unsigned long value = 0;
  bool overflow = false;
  for (; *p >= '0' && *p <= '9'; p++) {
    unsigned long digit = static_cast<unsigned long>(*p - '0');
    if (value > (~0ul - digit) / 10)
      overflow = true;
    else
      value = value * 10 + digit;
  }
  *end = p;
  return int(overflow ? ~0ul : value);
}

// The insn code of INSN, recognising its pattern only when it has none
// yet.  The test of the cached code is inline: most calls find one.
int recognize_insn_uncached(rtx insn);
inline int recognize_insn_cached(rtx insn) {
  int code = insn_icode(insn);
  return code >= 0 ? code : recognize_insn_uncached(insn);
}
void extract_insn(rtx insn);
void extract_insn_if_needed(rtx insn);
int check_operand_constraints(int strict);
int check_operand_constraints_cached(int strict);
void extract_constrain_insn_cached(rtx insn);
void build_operand_alternative_table();
bool hard_reg_fits_class(rtx reg, int reg_class, int offset, machine_mode mode);
int count_asm_operands(rtx pattern);
const char *extract_asm_operands(rtx pattern, rtx *operands, rtx **locations, const char **constraints,
                                 machine_mode *modes);
int asm_operand_ok(rtx op, const char *constraint);
bool asm_operands_valid(rtx pattern);

// Change groups.
int validate_change(rtx object, rtx *location, rtx new_value, bool in_group);
int apply_pending_changes();
int pending_change_count();
void cancel_pending_changes(int count);
bool insn_is_invalid(rtx insn);
void queue_replacements(rtx *location, rtx from, rtx to, rtx object);
void replace_rtx_in_change_group(rtx from, rtx to, rtx insn);
int replace_rtx_validated(rtx from, rtx to, rtx insn);
int replace_rtx_in_uses_validated(rtx from, rtx to, rtx insn);
rtx *find_single_use_of_reg(rtx reg, rtx insn, rtx *user);
rtx *single_use_location(rtx reg, rtx *location);

// Operand predicates: (rtx, mode) -> 1 or 0; VOID accepts any mode.
extern int volatile_operands_ok;
int pred_general(rtx op, machine_mode mode);
int pred_address(rtx op, machine_mode mode);
int pred_register(rtx op, machine_mode mode);
int pred_scratch(rtx op, machine_mode mode);
int pred_immediate(rtx op, machine_mode mode);
int pred_const_int(rtx op, machine_mode mode);
int pred_nonimmediate(rtx op, machine_mode mode);
int pred_nonmemory(rtx op, machine_mode mode);
int pred_push(rtx op, machine_mode mode);
int pred_memory(rtx op, machine_mode mode);
int pred_comparison(rtx op, machine_mode mode);
void allow_volatile_operands();
void forbid_volatile_operands();
int valid_address_for_mode(machine_mode mode, rtx address);
bool address_depends_on_mode(rtx address);
rtx *find_constant_in_address(rtx *address);
bool address_offsettable_for_mode(bool strict, machine_mode mode, rtx address);
int offsettable_mem_strict(rtx op);
int offsettable_mem_nonstrict(rtx op);

// Insn splitting and the peephole2 pass.
// While a conditional jump with a REG_BR_PROB note is split, its
// probability; otherwise -1.
extern int split_jump_probability;
// Where the next free-register search of peephole2 starts.
extern int peep2_search_start;
rtx try_split(rtx pattern, rtx insn, bool want_last);
void count_label_uses_in(rtx x);
rtx split_one_insn(rtx insn);
void split_all_insns(bool update_life);
rtx peep2_next_insn(int offset);
bool peep2_regno_dead_p(int offset, int regno);
bool peep2_reg_dead_p(int offset, rtx reg);
rtx peep2_find_free_register(int from, int to, const char *class_letters, machine_mode mode, uint64_t *reg_set);
void peephole2_optimize();

#endif
