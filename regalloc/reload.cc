// Reload of one insn: the reload and replacement tables and push_reload,
// secondary reloads and secondary memory, operand constraint matching,
// address reloads, and the reload-aware tests, value search, substitution
// and dump.

#include "regalloc/reload.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/explow.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "output/varasm.h"
#include "tree/stor-layout.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"

// Works out, for one insn at a time, which operands and address parts must be copied into or out
// of registers, and records each copy as a reload. find_reloads drives the work: it resets the
// tables, reloads addresses, scores the constraint alternatives and calls push_reload for operands
// the winner does not accept as they are. push_reload fills reload_table and, when
// record_replacements is set, notes in replacement_table the slots to patch. Once registers are
// chosen, subst_reloads writes them into those slots. All state is global and describes the insn
// last given to find_reloads.
const char *const reload_kind_names[RELOAD_KIND_COUNT] = {
    "RELOAD_FOR_INPUT",          "RELOAD_FOR_OUTPUT",          "RELOAD_FOR_INSN",
    "RELOAD_FOR_INPUT_ADDRESS",  "RELOAD_FOR_INPADDR_ADDRESS", "RELOAD_FOR_OUTPUT_ADDRESS",
    "RELOAD_FOR_OUTADDR_ADDRESS", "RELOAD_FOR_OPERAND_ADDRESS", "RELOAD_FOR_OPADDR_ADDR",
    "RELOAD_OTHER",              "RELOAD_FOR_OTHER_ADDRESS"};

// Entries 0 to reload_count - 1 are in use. Replacements and secondary reloads refer to a record
// by its index, so a record that is merged away or cancelled keeps its place with reload_in or
// reload_out set to null; moving entries would break those links.
reload_record reload_table[max_reloads];
int reload_count;
// Each entry holds a pointer into the insn's own rtx and the number of the reload whose register
// goes there. Copying or rebuilding an expression after its entry is made leaves the entry
// pointing at the old copy, which is what copy_replacements and move_replacement_location are for.
replacement_record replacement_table[max_replacements];
int replacement_count;
// Set from the replace argument of find_reloads. While it is zero push_reload counts needs without
// noting slots, and asm errors found in push_reload are held back.
int record_replacements;
rtx reload_insn;
int reload_insn_is_asm;
// Set to 1 when find_reloads starts, so an early return leaves it set. It becomes zero at the very
// end, when there is no reload, no changed, swapped or duplicated operand, no asm, and
// operand_left_alone holds for the operands.
int reload_redo_needed;
int reload_operand_count;
// Gates the use of REG_DEAD notes in find_in_out_register: with it zero, a dying input register is
// not offered as the register for the output.
int hard_regs_live_known;
// Handed on to find_value_in_register by push_reload. Null turns off its checks against other
// reloads, and the pointer value 1 turns on the reload table check without being read as an array.
const int16_t *reload_reg_filter;
// Index of the reload most recently pushed with an output. find_reloads reads it straight after
// pushing a matched input and output pair, before another push can change it.
int last_output_reload;
// Holds the operand rtx objects themselves. find_reloads must fill it before its push_reload loop,
// because sharing and register choice there ask is_earlyclobber_operand.
rtx earlyclobber_list[30];
int earlyclobber_count;
// A result flag of substitute_reg_equivalents, which sets it but does not clear it. A caller
// clears it first and then tests whether the address has to be checked again.
int address_equivalents_changed;
// One frame slot per mode, with its address as allocated. These stay from insn to insn until
// clear_secondary_memory_slots.
rtx secondary_memory_slot_by_mode[59];
// The same slots after register elimination, indexed by mode and operand number, with addresses
// that may carry reloads for the current insn. That ties an entry to one insn, unlike the table by
// mode.
rtx secondary_memory_slot_by_operand[59][30];
// The modes whose row of secondary_memory_slot_by_operand holds a slot:
// each insn starts with the table empty, and clearing only these rows is
// far cheaper than the whole table once per insn.
static uint64_t secondary_slot_rows_used;
// One bit of secondary_slot_rows_used stands for one row, so the 59 rows fit in 64 bits; a table
// of more than 64 modes would shift past the word.
static_assert(sizeof secondary_memory_slot_by_operand / sizeof secondary_memory_slot_by_operand[0] <= 64);

// ---------------------------------------------------------------------
// Shared helpers.

namespace {
// The hard register of a register number after allocation, or -1.
int renumbered(int regno) {
  // Before pseudo_hard_reg exists, a pseudo counts as having no hard register.
  if (hard_regno_p(regno)) return regno;
  return pseudo_hard_reg ? pseudo_hard_reg[regno] : -1;
}

// The hard register a REG or a SUBREG of one stands for, a pseudo without
// hard register standing for itself; -1 for anything else.
int true_regno(rtx x) {
  if (code_of(x) == REG) {
    int r = reg_number(x);
    // A pseudo without a hard register comes back as its own number, so a result of zero or more
    // does not yet mean a hard register; callers that need one test hard_regno_p as well.
    return !hard_regno_p(r) && renumbered(r) >= 0 ? renumbered(r) : r;
  }
  if (code_of(x) == SUBREG && code_of(subreg_inner(x)) == REG) {
    rtx inner = subreg_inner(x);
    int base = true_regno(inner);
    // The part's word offset is added to the register of the whole: a 4-byte part at byte 4 of a
    // two-word value in register 0 is register 1. A part of a pseudo without hard register has no
    // such number and falls through to -1.
    if (base >= 0 && hard_regno_p(base))
      return base + subreg_regno_offset(base, mode_of(inner), subreg_byte(x), mode_of(x));
  }
  return -1;
}

// Gives null for a hard register and for a table that does not exist yet, so the equivalence
// lookups below can be called with whatever register number an rtx holds.
template <typename T>
T table_entry(T *table, int regno) {
  return table && regno >= first_pseudo_register ? table[regno] : nullptr;
}
rtx equiv_constant(int regno) { return table_entry(pseudo_equiv_constant, regno); }
rtx equiv_memory(int regno) { return table_entry(pseudo_equiv_memory, regno); }
// Not the same table as equiv_memory. make_memory_location starts from equiv_memory and applies
// register elimination; the result is then compared with equiv_mem to see whether elimination
// really moved the address. A non-null equiv_address forces the address through reloading even if
// it did not move.
rtx equiv_mem(int regno) { return table_entry(pseudo_equiv_mem, regno); }
rtx equiv_address(int regno) { return table_entry(pseudo_equiv_address, regno); }

bool pseudo_regno_p(int regno) { return regno >= first_pseudo_register; }
bool pseudo_reg_rtx_p(rtx x) { return code_of(x) == REG && pseudo_regno_p(reg_number(x)); }
bool hard_reg_rtx_p(rtx x) { return code_of(x) == REG && hard_regno_p(reg_number(x)); }
// A pseudo that got no hard register.
bool spilled_pseudo_p(rtx x) { return pseudo_reg_rtx_p(x) && renumbered(reg_number(x)) < 0; }

// The range test comes first, so a run of registers that extends past the last hard register, or a
// register number of -1, answers false instead of indexing outside the set.
bool in_class(int reg_class, int regno) {
  return regno >= 0 && regno < hard_reg_limit && hard_reg_set_test(class_contents[reg_class], regno);
}

// Whether registers regno .. regno + count - 1 all lie in the class.
bool range_in_class(int reg_class, int regno, int count) {
  for (int k = 0; k < count; k++)
    if (!in_class(reg_class, regno + k)) return false;
  return true;
}

int nregs(int regno, machine_mode mode) { return hard_regno_nregs(regno, mode); }

// True for a value of at most a word taken out of a wider value whose registers do not each hold
// one word. An 8-byte value kept in one register gives 8 / 4 = 2 words against 1 register, so its
// second word has no register number of its own.
bool word_split_p(machine_mode mode, rtx inner_reg) {
  machine_mode inner = mode_of(inner_reg);
  return mode_size(mode) <= 4 && mode_size(inner) > 4 &&
         int(mode_size(inner) / 4) != nregs(reg_number(inner_reg), inner);
}

// The class a byte value may be reloaded into.
int limit_byte_class(machine_mode mode, int reg_class) {
  // Some registers of the general classes have no byte part, so a byte in one of these four
  // classes is held to Q_REGS. Other classes pass through unchanged.
  if (mode == QI &&
      (reg_class == ALL_REGS || reg_class == GENERAL_REGS || reg_class == LEGACY_REGS || reg_class == INDEX_REGS))
    return Q_REGS;
  return reg_class;
}

bool auto_inc_code_p(rtx_code code) { return rtx_class(code) == 'a'; }

// Two values that one reload may carry.
bool values_match(rtx x, rtx y) {
  // The same rtx object matches itself even with side effects, and null matches null. Two separate
  // but equal expressions with side effects do not match, because one reload would carry out just
  // one of the two increments. Registers are compared by number, whatever their modes.
  if (x == y) return true;
  if (!x || !y) return false;
  if (code_of(x) == REG) return code_of(y) == REG && reg_number(x) == reg_number(y);
  return rtx_equal_p(x, y) && !rtx_has_side_effects_p(x);
}

// RELOAD_OTHER goes with every kind, since its register is held throughout. Equal kinds merge when
// they serve the same operand. Inputs, operand addresses and other-addresses may also merge across
// operands, as their registers are needed at the same moment whichever operand asked.
bool mergeable_kinds(reload_kind k, int n, reload_kind k2, int n2) {
  return k == RELOAD_OTHER || k2 == RELOAD_OTHER || (k == k2 && n == n2) ||
         (k == RELOAD_FOR_INPUT && k2 == RELOAD_FOR_INPUT) ||
         (k == RELOAD_FOR_OPERAND_ADDRESS && k2 == RELOAD_FOR_OPERAND_ADDRESS) ||
         (k == RELOAD_FOR_OTHER_ADDRESS && k2 == RELOAD_FOR_OTHER_ADDRESS);
}

// An asm whose constraint named an impossible class is reloaded in
// ALL_REGS, which mixes the register files: only its test is not strict.
bool secondary_memory_needed_p(int c1, int c2, machine_mode mode) {
  return ix86_secondary_memory_needed(c1, c2, mode, !reload_insn_is_asm) != 0;
}

reload_record &new_reload_record() {
  // The table is a fixed array, so a full table aborts and the returned reference stays valid
  // while more records are added. The record is reset here because the slot may still hold fields
  // from an earlier insn.
  if (reload_count >= max_reloads) report_internal_abort("reload.c", 9001, "push_reload");
  reload_record &r = reload_table[reload_count++];
  r = reload_record{};
  return r;
}

// subreg_location is non-null when the slot lies inside a SUBREG that push_reload stripped; it
// then points at the slot of that outer SUBREG, so that substitution can rewrite both levels.
void append_replacement(rtx *location, rtx *subreg_location, int reload_number, machine_mode mode) {
  if (replacement_count >= max_replacements) report_internal_abort("reload.c", 9002, "push_reload");
  replacement_table[replacement_count++] = {location, subreg_location, reload_number, mode};
}

// The register count of a reload class in a mode.
int reload_reg_count(int reg_class, machine_mode mode) { return class_register_need(reg_class, mode); }

// Asks whether a SET or CLOBBER in the pattern writes a register of the half-open range lo to hi.
// Stores to memory do not count, and a PARALLEL is searched element by element.
bool hard_regs_set_by_pattern(int lo, int hi, rtx pattern) {
  rtx_code code = code_of(pattern);
  if (code == SET || code == CLOBBER) {
    rtx dest = set_dest(pattern);
    while (code_of(dest) == SUBREG) dest = subreg_inner(dest);
    if (code_of(dest) == REG) {
      int r = reg_number(dest);
      // The usual overlap test of two half-open ranges. For lo 1 and hi 2 and a two-register
      // destination starting at 0, 0 < 2 and 1 < 2 hold, so it counts although register 0 itself
      // is outside the range.
      if (hard_regno_p(r) && r < hi && lo < r + nregs(r, mode_of(dest))) return true;
    }
    return false;
  }
  if (code == PARALLEL)
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--)
      if (hard_regs_set_by_pattern(lo, hi, rtx_vec_elt(pattern, 0, i))) return true;
  return false;
}
}  // namespace

// ---------------------------------------------------------------------
// Reload records.

bool is_earlyclobber_operand(rtx x) {
  // Compared by pointer: another rtx for the same register is not taken for the earlyclobber
  // operand.
  for (int i = earlyclobber_count - 1; i >= 0; i--)
    if (earlyclobber_list[i] == x) return true;
  return false;
}

// Tells whether the value inside a SUBREG must be reloaded by itself before the SUBREG can be
// used: a constant or a sum has no parts in a register, and a hard register may not be able to
// hold the part in this mode. A pseudo is left to the normal reload of the whole operand.
bool subreg_needs_inner_reload(rtx x, machine_mode mode) {
  if (code_of(x) != SUBREG) return false;
  rtx inner = subreg_inner(x);
  if (constant_p(inner) || code_of(inner) == PLUS) return true;
  if (code_of(inner) != REG || pseudo_regno_p(reg_number(inner))) return false;
  if (!hard_reg_mode_valid_p(subreg_regno(x), mode)) return true;
  return word_split_p(mode, inner);
}

// Chooses the class for the inner register of a SUBREG so that the part offset registers further
// on can hold mode. regno is the present register; its class is the reference for move costs.
int find_valid_class(machine_mode mode, int offset, int regno) {
  int own = hard_reg_class(regno);
  int best = NO_REGS, best_size = 0, best_cost = -1;
  for (int c = 1; c < reg_class_count; c++) {
    bool bad = false;
    // One counter-example rules a class out: a register r in the class whose partner r + offset is
    // in the class too but cannot hold the mode. A pair that leaves the class is not considered.
    for (int r = 0; r < hard_reg_limit && !bad; r++)
      if (in_class(c, r) && in_class(c, r + offset) && !hard_reg_mode_valid_p(r + offset, mode)) bad = true;
    if (bad) continue;
    int cost = ix86_register_move_cost(mode, c, own);
    // A larger class wins if it costs no more than the best so far, and a cheaper one wins
    // whatever its size. With size 7 at cost 2 as the best, a class of size 8 at cost 6 is passed
    // over, while one of size 3 at cost 1 would replace it.
    if ((class_size[c] > best_size && (best_cost < 0 || best_cost >= cost)) || best_cost > cost) {
      best = c;
      best_size = class_size[c];
      best_cost = cost;
    }
  }
  if (best_size == 0) report_internal_abort("reload.c", 1040, "find_valid_class");
  return best;
}

// Does nothing while needs are being counted, so callers need not test record_replacements.
void record_replacement(rtx *location, int reload_number, machine_mode mode) {
  if (record_replacements) append_replacement(location, nullptr, reload_number, mode);
}

// Used when reload from is absorbed by reload to: the slots follow the surviving reload, and the
// absorbed record is left with nothing to substitute.
void move_replacements(int to, int from) {
  for (int i = 0; i < replacement_count; i++)
    if (replacement_table[i].reload_number == from) replacement_table[i].reload_number = to;
}

// Forgets the replacements that lie inside x, which is about to be given up in favour of an equal
// expression, and cancels the reloads that served nothing else. Returns whether a reload was
// cancelled.
bool drop_address_replacements(rtx x) {
  unsigned char marks[max_reloads] = {};
  int kept = 0;
  for (int i = 0; i < replacement_count; i++) {
    replacement_record &r = replacement_table[i];
    // Mark bit 1 means that the reload has a slot inside x, bit 2 that it has one elsewhere. A
    // mark of 3 is a reload still wanted outside x, and 0 one without replacements; both stay.
    if (loc_mentioned_in_p(r.location, x)) {
      marks[r.reload_number] |= 1;
    } else {
      marks[r.reload_number] |= 2;
      // kept is at most i, so compacting in place does not overwrite an entry that is still to be
      // read.
      replacement_table[kept++] = r;
    }
  }
  replacement_count = kept;
  bool changed = false;
  for (int i = reload_count - 1; i >= 0; i--)
    if (marks[i] == 1) {
      // The chosen register is given back before reload_in is cleared, and then the cancelled
      // value's own address reloads are dropped in the same way, since nothing will load that
      // value now.
      release_reload_register(i);
      rtx in = reload_table[i].reload_in;
      reload_table[i].reload_in = nullptr;
      if (in) drop_address_replacements(in);
      changed = true;
    }
  return changed;
}

// Looks for one register already in the insn that can carry both the input and the output, so that
// no spare register is needed. It tries the output's hard register first, then the input's if it
// dies here. for_real is the number of the reload to adjust, or -1 when find_reloads is merely
// scoring an alternative and no record may change.
rtx find_in_out_register(rtx real_in, rtx real_out, rtx *inloc, rtx *outloc, machine_mode inmode,
                         machine_mode outmode, int reg_class, int for_real, int earlyclobber) {
  // Values of different size can share a register when both fit in a word: 1 and 4 bytes go on, 8
  // and 4 bytes give null.
  if (mode_size(outmode) != mode_size(inmode) && (mode_size(outmode) > 4 || mode_size(inmode) > 4)) return nullptr;
  rtx in = real_in, out = real_out;
  int in_offset = 0, out_offset = 0;
  // Both loops reduce the operand to its innermost value and collect the register offset of the
  // part, so that the checks below work on real register numbers.
  while (code_of(out) == SUBREG) {
    rtx inner = subreg_inner(out);
    if (hard_reg_rtx_p(inner))
      out_offset += subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(out), mode_of(out));
    out = inner;
  }
  while (code_of(in) == SUBREG) {
    rtx inner = subreg_inner(in);
    if (hard_reg_rtx_p(inner))
      in_offset += subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(in), mode_of(in));
    in = inner;
  }
  reg_class = ix86_preferred_reload_class(in, reg_class);
  rtx value = nullptr;
  rtx pattern = insn_pattern(reload_insn);
  if (hard_reg_rtx_p(out)) {
    int regno = reg_number(out) + out_offset;
    int count = nregs(regno, outmode);
    // The input's slot is set to zero for the scan of the pattern, so that the use about to be
    // replaced does not count as a conflict. It must be put back before anything else looks at the
    // insn.
    rtx saved = *inloc;
    *inloc = const_int_0;
    // The output's register will be loaded with the input before the insn runs. If the insn read
    // it anywhere else, that read would see the wrong value, hence the scan of the whole pattern
    // apart from the output's own slot.
    if (hard_regno_p(regno) && hard_reg_mode_valid_p(regno, outmode) &&
        !refers_to_regno_for_reload_p(regno, regno + count, pattern, outloc) && range_in_class(reg_class, regno, count))
      value = code_of(real_out) == REG ? real_out : gen_rtx_REG(outmode, regno);
    *inloc = saved;
  }
  // The input's register can take the output if its old value ends here (REG_DEAD) and it is not
  // fixed. When the output's register was already found, the input's is preferred just if the
  // output is noted as unused.
  if (hard_regs_live_known && hard_reg_rtx_p(in) && (!value || lookup_reg_note(reload_insn, REG_UNUSED, real_out)) &&
      lookup_reg_note(reload_insn, REG_DEAD, real_in) && !hard_reg_is_fixed[reg_number(in)] &&
      hard_reg_mode_valid_p(reg_number(in), mode_of(out) != VOID ? mode_of(out) : outmode)) {
    int regno = reg_number(in) + in_offset;
    int count = nregs(regno, inmode);
    // The register must not occur in the output expression, for example in a memory address needed
    // to store the result, nor be set elsewhere by the insn. For an earlyclobber output it must
    // not be read elsewhere either, as it is written before the inputs are used up.
    if (!refers_to_regno_for_reload_p(regno, regno + count, out, nullptr) &&
        !hard_regs_set_by_pattern(regno, regno + count, pattern) &&
        (!earlyclobber || !refers_to_regno_for_reload_p(regno, regno + count, pattern, inloc)) &&
        range_in_class(reg_class, regno, count)) {
      // The output's register was acceptable but its value is unused, so with the input's register
      // taking the result there is nothing left to copy out.
      if (for_real >= 0 && value == real_out) reload_table[for_real].reload_out = nullptr;
      value = code_of(real_in) == REG ? real_in : gen_rtx_REG(inmode, regno);
    }
  }
  return value;
}

namespace {
// Input and output subregs that push_reload reloads through their inner
// value.
bool strip_subreg_for_reload(rtx x, machine_mode mode, int strict_low, bool input, rtx out, int reg_class) {
  // Parts other than the low one are left alone unless strict_low says that the store must keep
  // the rest of the register.
  if (code_of(x) != SUBREG || !(subreg_lowpart_p(x) || strict_low)) return false;
  rtx inner = subreg_inner(x);
  if (constant_p(inner) || strict_low) return true;
  if (input && code_of(inner) == PLUS) return true;
  // The outer mode is wider than the memory or pseudo inside. Loading in the outer mode would
  // touch bytes beyond the value, so the inner value is reloaded in its own mode and the wider
  // view is taken of the register.
  if ((pseudo_reg_rtx_p(inner) || code_of(inner) == MEM) && mode_size(mode) > mode_size(mode_of(inner))) return true;
  // A hard register is reloaded whole when the part is not a valid register in this mode. For an
  // input that also has an output, that is done just for the low part.
  if (hard_reg_rtx_p(inner) && (!input || !out || subreg_lowpart_p(x)) &&
      (word_split_p(mode, inner) || !hard_reg_mode_valid_p(subreg_regno(x), mode)))
    return true;
  // A byte written into a wider value through a general class is reloaded as the wider value,
  // because not every register of those classes can be addressed as a byte.
  if (!input && (reg_class == INDEX_REGS || reg_class == LEGACY_REGS || reg_class == GENERAL_REGS) && mode == QI &&
      mode_of(inner) != QI)
    return true;
  return false;
}

// An earlier reload the new one may share.  The merged reload takes the
// smaller class and the wider mode, so a reload is shared only when that
// class holds that mode: a constant has no mode of its own and equals
// itself in every mode, and a double-word operand equal to a shift count
// loaded into the count register would leave one double-word value for
// a class of one register.
int find_mergeable_reload(rtx *in_p, rtx out, int reg_class, machine_mode inmode, machine_mode outmode,
                          reload_kind kind, int opnum, bool dont_share) {
  rtx in = *in_p;
  // A result equal to reload_count means nothing was found, and push_reload then makes a new
  // record. An earlyclobber output must have a register of its own.
  if (out && is_earlyclobber_operand(out)) return reload_count;
  auto compatible = [&](const reload_record &r) {
    if (!reg_class_contains(reg_class, r.reg_class) && !reg_class_contains(r.reg_class, reg_class)) return false;
    int merged_class = reg_class_contains(reg_class, r.reg_class) ? reg_class : r.reg_class;
    machine_mode merged_mode = r.in_mode;
    for (machine_mode m : {r.out_mode, inmode, outmode})
      if (m != VOID && mode_size(m) > mode_size(merged_mode)) merged_mode = m;
    // Besides a class that holds the merged mode, an already chosen register must lie in the new
    // class, since it will not be chosen again, and the kinds must allow one register to serve
    // both lifetimes.
    return (merged_mode == VOID || class_holds_mode[merged_class][merged_mode]) &&
           (!r.reload_reg_rtx || in_class(reg_class, true_regno(r.reload_reg_rtx))) &&
           (!r.reload_out || !is_earlyclobber_operand(r.reload_out)) && mergeable_kinds(kind, opnum, r.kind, r.opnum);
  };
  // First pass: one side has to match, and the other side must match too or be absent from one of
  // the two. An input reload of register 5 can thus be shared by a request with the same input and
  // an output. dont_share switches off the match through the input but not the one through the
  // output.
  for (int i = 0; i < reload_count; i++) {
    const reload_record &r = reload_table[i];
    if (!compatible(r)) continue;
    if ((in && values_match(r.reload_in, in) && !dont_share && (!out || !r.reload_out || values_match(r.reload_out, out))) ||
        (out && values_match(r.reload_out, out) && (!in || !r.reload_in || values_match(r.reload_in, in))))
      return i;
  }
  // Second pass, for inputs alone: one is a register and the other an auto-increment of that
  // register. Both want the same value, so one reload serves both.
  for (int i = 0; i < reload_count; i++) {
    const reload_record &r = reload_table[i];
    if (!compatible(r) || out || r.reload_out || !r.reload_in || !in) continue;
    if ((code_of(in) == REG && auto_inc_code_p(code_of(r.reload_in)) && values_match(rtx_op(r.reload_in, 0), in)) ||
        (code_of(r.reload_in) == REG && auto_inc_code_p(code_of(in)) && values_match(rtx_op(in, 0), r.reload_in))) {
      // The increment form is passed back as the input, so that the shared reload still carries
      // out the increment when the plain register was the later request.
      if (code_of(in) == REG) *in_p = r.reload_in;
      return i;
    }
  }
  return reload_count;
}
}  // namespace

// Records that in must be loaded before the insn, out stored after it, or both through one
// register, and returns the number of the reload, new or shared. in or out may be null, and so may
// a slot. The order matters: equivalents and SUBREGs are normalised first, the class is narrowed
// next, then a reload is shared or created, its slots are recorded, and last a register already in
// the insn is tried. It calls itself for the inside of a SUBREG, so reload_count may grow by more
// than one.
int push_reload(rtx in, rtx out, rtx *inloc, rtx *outloc, int reg_class, machine_mode inmode, machine_mode outmode,
                int strict_low, int optional, int opnum, reload_kind kind) {
  rtx *in_subreg_loc = nullptr, *out_subreg_loc = nullptr;
  bool dont_share = false, dont_remove_subreg = false;

  // VOID asks for the value's own mode. An integer constant has none, so its mode can remain VOID
  // after this.
  if (inmode == VOID && in) inmode = mode_of(in);
  if (outmode == VOID && out) outmode = mode_of(out);

  // A pseudo that lives in no register but is known to equal a constant is loaded as that
  // constant. inloc still shows the pseudo, a difference tested further down.
  if (in && code_of(in) == REG && spilled_pseudo_p(in) && equiv_constant(reg_number(in)))
    in = equiv_constant(reg_number(in));
  if (out && code_of(out) == REG && spilled_pseudo_p(out) && equiv_constant(reg_number(out)))
    out = equiv_constant(reg_number(out));

  // The same auto-increment memory is both read and written, and its address register must change
  // once. With a pre-form the input makes the change and the output uses the plain base; with a
  // post-form the input uses the plain base and the output makes the change.
  if (in && out && code_of(out) == MEM && rtx_equal_p(in, out) && auto_inc_code_p(code_of(mem_address(in))) &&
      code_of(rtx_op(mem_address(in), 0)) == REG) {
    rtx_code c = code_of(mem_address(in));
    rtx base = rtx_op(mem_address(in), 0);
    if (c == PRE_DEC || c == PRE_INC || c == PRE_MODIFY)
      out = gen_rtx_MEM(mode_of(out), base);
    else
      in = gen_rtx_MEM(mode_of(in), base);
  }

  // From here on the reload concerns the value inside the SUBREG: inloc, in and inmode move
  // inwards together, and in_subreg_loc keeps the outer slot for subst_reloads.
  if (in && strip_subreg_for_reload(in, inmode, strict_low, true, out, reg_class)) {
    in_subreg_loc = inloc;
    inloc = &subreg_inner(in);
    in = *inloc;
    // Stripping is meant for memory no wider than the requested mode. A 4-byte memory under a
    // 2-byte mode would load more than was asked, so it aborts.
    if (code_of(in) == MEM && mode_size(mode_of(in)) > mode_size(inmode))
      report_internal_abort("reload.c", 952, "push_reload");
    inmode = mode_of(in);
  }
  // The inner value gets a reload of its own, pushed first, into a class whose part can hold
  // inmode. The SUBREG then has to stay, because the inner reload's replacement slot is inside it.
  if (in && subreg_needs_inner_reload(in, inmode)) {
    // Inside this block the name hides the helper function in_class.
    int in_class = reg_class;
    rtx inner = subreg_inner(in);
    if (code_of(inner) == REG)
      in_class = find_valid_class(
          inmode, subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(in), mode_of(in)),
          reg_number(inner));
    push_reload(inner, nullptr, &subreg_inner(in), nullptr, in_class, VOID, VOID, 0, 0, opnum, kind);
    dont_remove_subreg = true;
  }
  if (out && strip_subreg_for_reload(out, outmode, strict_low, false, nullptr, reg_class)) {
    out_subreg_loc = outloc;
    outloc = &subreg_inner(out);
    out = *outloc;
    if (code_of(out) == MEM && mode_size(mode_of(out)) > mode_size(outmode))
      report_internal_abort("reload.c", 1050, "push_reload");
    outmode = mode_of(out);
  }
  // The output sets just part of the inner register, so that register is passed as both input and
  // output: the rest of it must be loaded before and stored after. That is why the kind is
  // RELOAD_OTHER.
  if (out && subreg_needs_inner_reload(out, outmode)) {
    rtx inner = subreg_inner(out);
    dont_remove_subreg = true;
    int out_class = find_valid_class(
        outmode, subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(out), mode_of(out)),
        reg_number(inner));
    push_reload(inner, inner, &subreg_inner(out), &subreg_inner(out), out_class, VOID, VOID, 0, 0, opnum,
                RELOAD_OTHER);
  }

  // The output's address still needs the input's value when the register of this reload receives
  // the result, so an earlier reload is not shared on the strength of an equal input alone.
  if (in && out && code_of(out) == MEM && (code_of(in) == REG || code_of(in) == MEM) &&
      reg_overlap_mentioned_for_reload_p(in, mem_address(out)))
    dont_share = true;

  // A SUBREG of a hard register becomes the plain register of the part, so that later tests by
  // register number work. It is skipped when an inner reload was pushed above, whose slot would be
  // lost with the SUBREG.
  if (!dont_remove_subreg) {
    if (in && code_of(in) == SUBREG && hard_reg_rtx_p(subreg_inner(in))) in = gen_rtx_REG(mode_of(in), subreg_regno(in));
    if (out && code_of(out) == SUBREG && hard_reg_rtx_p(subreg_inner(out)))
      out = gen_rtx_REG(mode_of(out), subreg_regno(out));
  }

  // The target may narrow the class for this input, even to NO_REGS; the check further down relies
  // on that having been done.
  if (in) reg_class = ix86_preferred_reload_class(in, reg_class);

  // The mode that counts for the byte limit is that of the value really moved: after stripping it
  // is inmode or outmode, and for a SUBREG that was kept it is the mode of the inner value.
  if (in_subreg_loc)
    reg_class = limit_byte_class(inmode, reg_class);
  else if (in && code_of(in) == SUBREG)
    reg_class = limit_byte_class(mode_of(subreg_inner(in)), reg_class);
  if (out_subreg_loc) reg_class = limit_byte_class(outmode, reg_class);
  if (out && code_of(out) == SUBREG) reg_class = limit_byte_class(mode_of(subreg_inner(out)), reg_class);

  if (reload_insn_is_asm) {
    // The needs of an insn are found several times; its errors are given
    // once, in the pass that replaces its operands.
    machine_mode mode = mode_size(inmode) > mode_size(outmode) ? inmode : outmode;
    // Both modes are VOID, which happens with an integer constant whose asm operand gives no mode.
    // Word mode is used after the error, so that the rest of the pass has a real mode to work
    // with.
    if (mode == VOID) {
      if (record_replacements) error_at_asm_insn(reload_insn, "cannot reload integer constant operand in `asm'");
      mode = word_mode;
      if (in) inmode = word_mode;
      if (out) outmode = word_mode;
    }
    bool found = false;
    // Looks for a starting register whose whole run for this mode lies in the class. A
    // two-register mode in a class of one register finds none and falls back to ALL_REGS after the
    // error.
    for (int r = 0; r < hard_reg_limit && !found; r++)
      if (hard_reg_mode_valid_p(r, mode) && in_class(reg_class, r) && range_in_class(reg_class, r, nregs(r, mode)))
        found = true;
    if (!found) {
      if (record_replacements) error_at_asm_insn(reload_insn, "impossible register constraint in `asm'");
      reg_class = ALL_REGS;
    }
  }

  // An optional output reload may have no class, since doing without it is allowed; all others
  // need a class to take a register from.
  if (reg_class == NO_REGS && (!optional || kind != RELOAD_FOR_OUTPUT))
    report_internal_abort("reload.c", 1149, "push_reload");

  int i = find_mergeable_reload(&in, out, reg_class, inmode, outmode, kind, opnum, dont_share);
  if (i == reload_count) {
    int secondary_out = -1, secondary_out_icode = CODE_FOR_nothing;
    // The secondary reload is pushed before the main one, as the main record stores its number.
    if (out && code_of(out) != SCRATCH)
      secondary_out = push_secondary_reload(0, out, opnum, optional, reg_class, outmode, kind, &secondary_out_icode);
    if (in && hard_reg_rtx_p(in) && secondary_memory_needed_p(hard_reg_class(reg_number(in)), reg_class, inmode))
      secondary_memory_slot(in, inmode, opnum, kind);
    // Read again because the secondary reload and the memory slot above may have added records
    // since the search.
    i = reload_count;
    reload_record &r = new_reload_record();
    r.reload_in = in;
    r.reload_out = out;
    r.reg_class = reg_class;
    r.in_mode = inmode;
    r.out_mode = outmode;
    r.reload_reg_rtx = nullptr;
    set_reload_flag(r, RELOAD_FLAG_OPTIONAL, optional);
    r.increment = 0;
    // Keeps what stands in the insn, which can differ from in, for instance the pseudo when in has
    // become its constant.
    r.reload_in_reg = inloc ? *inloc : nullptr;
    r.reload_out_reg = outloc ? *outloc : nullptr;
    r.secondary_in_icode = CODE_FOR_nothing;
    r.secondary_in_reload = -1;
    r.kind = kind;
    r.opnum = opnum;
    r.secondary_out_icode = secondary_out_icode;
    r.secondary_out_reload = secondary_out;
    r.reg_number = -1;
    // This uses the class of the reload register on its way to the output's hard register, so the
    // slot is made on the output side with outmode.
    if (out && hard_reg_rtx_p(out) && secondary_memory_needed_p(reg_class, hard_reg_class(reg_number(out)), outmode))
      secondary_memory_slot(out, outmode, opnum, kind);
  } else {
    // Sharing widens the old record: it takes the wider modes, the smaller class and the lower
    // operand number, and remains optional just if both requests were.
    reload_record &r = reload_table[i];
    if (inmode != VOID && mode_size(inmode) > mode_size(r.in_mode)) r.in_mode = inmode;
    if (outmode != VOID && mode_size(outmode) > mode_size(r.out_mode)) r.out_mode = outmode;
    if (in) {
      rtx in_reg = inloc ? *inloc : nullptr;
      // The inputs are equal but are two separate expressions, each with address reloads inside.
      // One copy is enough, so the replacements inside the copy of the higher operand number are
      // dropped. If both are optional, both are left in place.
      if (r.reload_in != in && rtx_equal_p(in, r.reload_in) && !(reload_optional_p(r) && optional)) {
        if (opnum > r.opnum) {
          drop_address_replacements(in);
          in = r.reload_in;
          in_reg = r.reload_in_reg;
        } else {
          drop_address_replacements(r.reload_in);
        }
      }
      r.reload_in = in;
      r.reload_in_reg = in_reg;
    }
    if (out) {
      r.reload_out = out;
      r.reload_out_reg = outloc ? *outloc : nullptr;
    }
    if (reg_class_contains(reg_class, r.reg_class)) r.reg_class = reg_class;
    set_reload_flag(r, RELOAD_FLAG_OPTIONAL, reload_optional_p(r) && optional);
    // Different kinds, or the same kind for different operands where the lifetimes cannot be
    // joined, become RELOAD_OTHER, whose register is held over the whole insn.
    if (r.kind != kind)
      r.kind = RELOAD_OTHER;
    else if (r.opnum != opnum && kind != RELOAD_FOR_INPUT && kind != RELOAD_FOR_OPERAND_ADDRESS &&
             kind != RELOAD_FOR_OTHER_ADDRESS)
      r.kind = RELOAD_OTHER;
    if (opnum < r.opnum) r.opnum = opnum;
  }
  reload_record &r = reload_table[i];

  // The reload loads something other than what the slot shows, so combine_reloads must not treat
  // the slot's contents as its value.
  if (in && inloc && in != *inloc) set_reload_flag(r, RELOAD_FLAG_NO_COMBINE, true);

  // When input and output share a slot, one replacement is enough, since it writes the same
  // register for both.
  if (record_replacements) {
    if (inloc) append_replacement(inloc, in_subreg_loc, i, inmode);
    if (outloc && outloc != inloc) append_replacement(outloc, out_subreg_loc, i, outmode);
  }

  // i is passed so that find_in_out_register may clear reload_out when the result is unused. r
  // refers to the shared record if one was found.
  if (in && out && in != out && !r.reload_reg_rtx) {
    r.reload_reg_rtx = find_in_out_register(in, out, inloc, outloc, inmode, outmode, r.reg_class, i,
                                            is_earlyclobber_operand(out));
    // If the output's register already holds the input's value from an earlier insn, the input is
    // changed to that register and the load becomes a copy to itself.
    if (r.reload_reg_rtx == out && (code_of(in) == REG || constant_p(in)) &&
        find_value_in_register(in, reload_insn, NO_REGS, reg_number(out), reload_reg_filter, i, inmode))
      r.reload_in = out;
  }

  // Failing that, a hard register that occurs inside the input and dies in this insn, such as the
  // base register of a memory operand, can receive the loaded value.
  if (!r.reload_reg_rtx && in) {
    machine_mode rel_mode = out && mode_size(outmode) > mode_size(inmode) ? outmode : inmode;
    rtx pattern = insn_pattern(reload_insn);
    for (rtx note = insn_reg_notes(reload_insn); note; note = note_next(note)) {
      if (note_kind(note) != REG_DEAD || !hard_reg_rtx_p(note_datum(note))) continue;
      rtx dead = note_datum(note);
      int regno = reg_number(dead);
      int count = nregs(regno, rel_mode);
      // The dying register must be part of the input and must not be read elsewhere in the insn,
      // or the load would destroy a value that is still wanted.
      if (!rtx_mentioned_in_p(dead, in) || refers_to_regno_for_reload_p(regno, regno + count, pattern, inloc)) continue;
      if (out && in != out && hard_regs_set_by_pattern(regno, regno + count, pattern)) continue;
      // When one value is both read and written, the register is reused just for a SUBREG that
      // takes as many words as its inner value. Sizes are rounded up: 2 of 4 bytes gives 1 and 1
      // and passes, 4 of 8 gives 1 and 2 and is skipped.
      if (in == out && !(code_of(in) == SUBREG && (mode_size(mode_of(in)) + 3) / 4 ==
                                                      (mode_size(mode_of(subreg_inner(in))) + 3) / 4))
        continue;
      // The death note vouches for the registers of its own mode and no more, so a wider value may
      // not use them.
      if (mode_size(rel_mode) > mode_size(mode_of(dead))) continue;
      if (!hard_reg_mode_valid_p(regno, inmode) || !hard_reg_mode_valid_p(regno, outmode)) continue;
      int width = std::max(nregs(regno, inmode), nregs(regno, outmode));
      bool ok = true;
      // All registers that the wider of the two modes takes must exist, be free for allocation and
      // lie in the class.
      for (int k = 0; k < width && ok; k++)
        if (regno + k >= hard_reg_limit || hard_reg_is_fixed[regno + k] || !in_class(reg_class, regno + k)) ok = false;
      if (ok) {
        r.reload_reg_rtx = gen_rtx_REG(rel_mode, regno);
        break;
      }
    }
  }

  if (out) last_output_reload = i;
  return i;
}

// ---------------------------------------------------------------------
// Secondary reloads and secondary memory.

namespace {
// The class of a register constraint letter of a reload pattern.
int pattern_letter_class(char letter) {
  if (letter == 'r' || letter == 'g') return GENERAL_REGS;
  return constraint_letter_class(letter);
}

// Finds or makes the secondary (or tertiary) reload record of a class and
// mode on one side.
int secondary_record(int in_p, int reg_class, machine_mode mode, int opnum, int optional, reload_kind kind,
                     int inner_reload, int inner_icode, bool merge_icode_test) {
  // Looks for a secondary record that can also serve this need and adapts it, or returns -1, upon
  // which the caller uses new_secondary_record. With merge_icode_test its inner reload and insn
  // code must be the same as those asked for; without it the record must have no insn code at all.
  for (int i = 0; i < reload_count; i++) {
    reload_record &r = reload_table[i];
    if (!reload_secondary_p(r)) continue;
    if (!reg_class_contains(reg_class, r.reg_class) && !reg_class_contains(r.reg_class, reg_class)) continue;
    if ((in_p ? r.in_mode : r.out_mode) != mode) continue;
    if (merge_icode_test) {
      if ((in_p ? r.secondary_in_reload : r.secondary_out_reload) != inner_reload) continue;
      if ((in_p ? r.secondary_in_icode : r.secondary_out_icode) != inner_icode) continue;
    } else if ((in_p ? r.secondary_in_icode : r.secondary_out_icode) != CODE_FOR_nothing) {
      continue;
    }
    if (!mergeable_kinds(kind, opnum, r.kind, r.opnum)) continue;
    (in_p ? r.in_mode : r.out_mode) = mode;
    if (reg_class_contains(reg_class, r.reg_class)) r.reg_class = reg_class;
    if (opnum < r.opnum) r.opnum = opnum;
    set_reload_flag(r, RELOAD_FLAG_OPTIONAL, reload_optional_p(r) && optional);
    set_reload_flag(r, RELOAD_FLAG_SECONDARY, true);
    // A later operand sharing a record whose lifetime is tied to an earlier one turns it into
    // RELOAD_OTHER, as does a different kind.
    if (r.kind != kind || (opnum > r.opnum && kind != RELOAD_FOR_INPUT && kind != RELOAD_FOR_OPERAND_ADDRESS &&
                           kind != RELOAD_FOR_OTHER_ADDRESS))
      r.kind = RELOAD_OTHER;
    return i;
  }
  return -1;
}

int new_secondary_record(int in_p, int reg_class, machine_mode mode, int opnum, int optional, reload_kind kind,
                         int inner_reload, int inner_icode) {
  // The record has no reload_in or reload_out: it asks for a register alone, and the reload that
  // names it by number supplies the value. It is marked against combining because there is no
  // value to compare.
  int i = reload_count;
  reload_record &r = new_reload_record();
  r.reg_class = reg_class;
  r.in_mode = in_p ? mode : VOID;
  r.out_mode = in_p ? VOID : mode;
  set_reload_flag(r, RELOAD_FLAG_OPTIONAL, optional);
  set_reload_flag(r, RELOAD_FLAG_NO_COMBINE, true);
  set_reload_flag(r, RELOAD_FLAG_SECONDARY, true);
  r.opnum = opnum;
  r.secondary_in_reload = r.secondary_out_reload = -1;
  r.secondary_in_icode = r.secondary_out_icode = CODE_FOR_nothing;
  if (in_p) {
    r.secondary_in_reload = inner_reload;
    r.secondary_in_icode = inner_icode;
  } else {
    r.secondary_out_reload = inner_reload;
    r.secondary_out_icode = inner_icode;
  }
  r.kind = kind;
  r.reg_number = -1;
  return i;
}
}  // namespace

// Finds out whether moving x to or from reload_class needs a register in between and returns the
// number of that reload, or -1. icode_out receives the insn to use when a special pattern does the
// move with a scratch register. Tertiary and secondary records are made in that order, since each
// stores the number of the one it depends on.
int push_secondary_reload(int in_p, rtx x, int opnum, int optional, int reload_class, machine_mode reload_mode,
                          reload_kind kind, int *icode_out) {
  reload_kind secondary_kind = kind;
  // The kinds from RELOAD_FOR_INPUT_ADDRESS to RELOAD_FOR_OUTADDR_ADDRESS are kept. Others turn
  // into an address kind, because the helper register is needed in the stage where addresses are
  // prepared. The test relies on the order of the enumeration.
  if (kind < RELOAD_FOR_INPUT_ADDRESS || kind > RELOAD_FOR_OUTADDR_ADDRESS)
    secondary_kind = in_p ? RELOAD_FOR_INPUT_ADDRESS : RELOAD_FOR_OUTPUT_ADDRESS;
  *icode_out = CODE_FOR_nothing;
  machine_mode mode = reload_mode;
  // For a SUBREG wider than its contents the question is how to move the inner value, so its mode
  // is the one to look up.
  if (code_of(x) == SUBREG && mode_size(mode_of(x)) > mode_size(mode_of(subreg_inner(x)))) {
    x = subreg_inner(x);
    reload_mode = mode_of(x);
  }
  // A pseudo kept in memory is judged as that memory, which is what the predicate of a reload
  // pattern has to accept.
  if (code_of(x) == REG && pseudo_regno_p(reg_number(x)) && equiv_mem(reg_number(x))) x = equiv_mem(reg_number(x));

  int secondary_class = NO_REGS;
  // Storing a byte out of a general class needs a register with a byte part, so the value goes
  // through Q_REGS. Without that need the function returns here.
  if (!in_p && reload_mode == QI &&
      (reload_class == INDEX_REGS || reload_class == LEGACY_REGS || reload_class == GENERAL_REGS))
    secondary_class = Q_REGS;
  if (secondary_class == NO_REGS) return -1;

  int icode = (in_p ? reload_in_code_table : reload_out_code_table)[reload_mode];
  if (icode != CODE_FOR_nothing) {
    // If the pattern's predicate refuses x, the pattern is dropped and an ordinary copy through
    // the secondary class does the work.
    const operand_table_row &row = insn_pattern_table[icode].operand_rows[in_p];
    if (row.predicate && !row.predicate(x, reload_mode)) icode = CODE_FOR_nothing;
  }

  int tertiary_class = NO_REGS, tertiary_icode = CODE_FOR_nothing;
  machine_mode tertiary_mode = VOID;
  if (icode != CODE_FOR_nothing) {
    const operand_table_row *rows = insn_pattern_table[icode].operand_rows;
    // Operand 0 of such a pattern is its destination, 1 its source and 2 the scratch. For an
    // output the reload register is the source, row 1, and the first letter of its constraint
    // names the class wanted.
    const char *constraint = rows[1 - in_p].constraint;
    int insn_class = constraint[0] == 0 ? ALL_REGS : pattern_letter_class(constraint[in_p]);
    if (insn_class == NO_REGS || (in_p && rows[0].constraint[0] != '='))
      report_internal_abort("reload.c", 440, "push_secondary_reload");
    const char *scratch = rows[2].constraint;
    if (scratch[0] != '=' || scratch[1] != '&') report_internal_abort("reload.c", 446, "push_secondary_reload");
    // If the reload register already suits the pattern, the secondary register is just its scratch
    // and takes the scratch's mode. Otherwise the secondary register holds the value in the class
    // the pattern wants, and the scratch becomes a tertiary reload that carries the insn code.
    if (reg_class_contains(reload_class, insn_class)) {
      mode = machine_mode(rows[2].operand_mode);
    } else {
      secondary_class = insn_class;
      tertiary_class = pattern_letter_class(scratch[2]);
      tertiary_mode = machine_mode(rows[2].operand_mode);
      tertiary_icode = icode;
      icode = CODE_FOR_nothing;
    }
  }
  if (in_p && secondary_class == reload_class && icode == CODE_FOR_nothing && tertiary_icode == CODE_FOR_nothing)
    report_internal_abort("reload.c", 470, "push_secondary_reload");

  int tertiary = -1;
  if (tertiary_class != NO_REGS) {
    tertiary =
        secondary_record(in_p, tertiary_class, tertiary_mode, opnum, optional, secondary_kind, -1, CODE_FOR_nothing, false);
    if (tertiary < 0)
      tertiary = new_secondary_record(in_p, tertiary_class, tertiary_mode, opnum, optional, secondary_kind, -1,
                                      CODE_FOR_nothing);
  }
  int s = secondary_record(in_p, secondary_class, mode, opnum, optional, secondary_kind, tertiary, tertiary_icode, true);
  // A new secondary register may itself be unable to exchange values directly with the main one;
  // the memory slot for that step is asked for on the side where the step happens.
  if (s < 0) {
    if (in_p && icode == CODE_FOR_nothing && secondary_memory_needed_p(secondary_class, reload_class, mode))
      secondary_memory_slot(x, reload_mode, opnum, kind);
    s = new_secondary_record(in_p, secondary_class, mode, opnum, optional, secondary_kind, tertiary, tertiary_icode);
    if (!in_p && icode == CODE_FOR_nothing && secondary_memory_needed_p(reload_class, secondary_class, mode))
      secondary_memory_slot(x, mode, opnum, kind);
  }
  *icode_out = icode;
  return s;
}

// Returns stack memory through which a value can pass between register files that have no direct
// move. The result is kept per mode and operand, so a second request in the same insn gets the
// same rtx with its address reloads already made.
rtx secondary_memory_slot(rtx, machine_mode mode, int opnum, reload_kind kind) {
  mode_class cls = mode_class_of(mode);
  // Integer values below 32 bits use a 32-bit slot: a 16-bit request is looked up and stored in
  // the row of the 32-bit mode of the same class.
  if (mode_bitsize(mode) < 32 && (cls == MODE_INT || cls == MODE_PARTIAL_INT || cls == MODE_COMPLEX_INT ||
                                   cls == MODE_VECTOR_INT))
    mode = mode_of_bit_size(32, cls, 0);
  rtx &per_operand = secondary_memory_slot_by_operand[mode][opnum];
  if (per_operand) return per_operand;
  rtx &slot = secondary_memory_slot_by_mode[mode];
  // The slot is allocated the first time the mode is needed and reused by later insns. Elimination
  // is applied afresh for each insn, because the distance of the frame from its base register can
  // change.
  if (!slot) slot = allocate_frame_slot(mode, int(mode_size(mode)), 0);
  rtx loc = eliminate_regs(slot, VOID, nullptr);
  // The eliminated address may still be invalid, say with an offset that needs a register. It is
  // copied if it is still the common slot, since the reload will write a register into it and
  // other insns must not see that.
  if (!strict_valid_address_for_mode(mode, mem_address(loc))) {
    if (loc == slot) loc = copy_rtx(loc);
    reload_kind k = kind == RELOAD_FOR_INPUT ? RELOAD_FOR_INPUT_ADDRESS
                    : kind == RELOAD_FOR_OUTPUT ? RELOAD_FOR_OUTPUT_ADDRESS
                                                : RELOAD_OTHER;
    find_address_reloads(mode, nullptr, mem_address(loc), &mem_address(loc), opnum, k, 0, nullptr);
  }
  per_operand = loc;
  // Without this bit find_reloads would not clear the row, and the next insn would get an address
  // made for this one.
  secondary_slot_rows_used |= uint64_t(1) << mode;
  return loc;
}

// Forgets the slots kept per mode, after which a request allocates a new one. The table by operand
// is emptied by find_reloads for each insn.
void clear_secondary_memory_slots() {
  for (rtx &slot : secondary_memory_slot_by_mode) slot = nullptr;
}

// ---------------------------------------------------------------------
// Reload-aware tests, the value search, substitution and the dump.

int operands_match_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (!x || !y) return 0;
  rtx_code code = code_of(x);
  auto reg_or_subreg_of_reg = [](rtx r) {
    return code_of(r) == REG || (code_of(r) == SUBREG && code_of(subreg_inner(r)) == REG);
  };
  bool general = false;
  // Registers and parts of hard registers are compared by the number they come to, whatever their
  // mode. A SUBREG of a pseudo has no such number, so general is set and the two are compared by
  // structure below.
  if (reg_or_subreg_of_reg(x) && reg_or_subreg_of_reg(y)) {
    auto number = [&](rtx r) {
      if (code_of(r) != SUBREG) return reg_number(r);
      rtx inner = subreg_inner(r);
      if (pseudo_regno_p(reg_number(inner))) {
        general = true;
        return -1;
      }
      return reg_number(inner) + subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(r), mode_of(r));
    };
    int i = number(x);
    int j = general ? -1 : number(y);
    if (!general) return i == j;
  }
  if (!general) {
    // A post-form uses the register before changing it, so x matches on the plain register. On the
    // side of y the pre-forms are looked through in the same way.
    if (code == POST_DEC || code == POST_INC || code == POST_MODIFY) return operands_match_p(rtx_op(x, 0), y);
    rtx_code yc = code_of(y);
    if (yc == PRE_DEC || yc == PRE_INC || yc == PRE_MODIFY) return operands_match_p(x, rtx_op(y, 0)) ? 2 : 0;
  }
  if (code != code_of(y)) return 0;
  if (code == LABEL_REF) return label_ref_label(x) == label_ref_label(y);
  if (code == SYMBOL_REF) return symbol_name(x) == symbol_name(y);
  if (mode_of(x) != mode_of(y)) return 0;
  bool success_2 = false;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (format[i]) {
      case 'w':
      case 'i':
        if (rtx_int(x, i) != rtx_int(y, i)) return 0;
        break;
      case 'e': {
        int v = operands_match_p(rtx_op(x, i), rtx_op(y, i));
        if (v == 0) return 0;
        if (v == 2) success_2 = true;
        break;
      }
      // Fields of this kind do not take part in the comparison.
      case '0':
        break;
      case 'E': {
        if (rtx_vec_len(x, i) != rtx_vec_len(y, i)) return 0;
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) {
          int v = operands_match_p(rtx_vec_elt(x, i, j), rtx_vec_elt(y, i, j));
          if (v == 0) return 0;
          if (v == 2) success_2 = true;
        }
        break;
      }
      default:
        report_internal_abort("reload.c", 2270, "operands_match_p");
    }
  }
  // A match of kind 2 anywhere below makes the whole result 2.
  return 1 + success_2;
}

// Describes what a store to x changes: a range of registers when reg_flag is set, otherwise the
// bytes start to end, end excluded, relative to base. safe means that no other operand can
// conflict with it. immune_p compares two such descriptions.
decomposition decompose(rtx x) {
  decomposition val{0, 0, nullptr, 0, 0};
  if (code_of(x) == MEM) {
    rtx addr = mem_address(x);
    rtx_code ac = code_of(addr);
    int size = int(mode_size(mode_of(x)));
    if (ac == PRE_DEC || ac == PRE_INC || ac == POST_DEC || ac == POST_INC) {
      val.base = rtx_op(addr, 0);
      // The access may lie on either side of the base depending on the form, so both are covered:
      // 4 bytes give -4 to 4. Through the stack pointer it is a push or pop, which is taken not to
      // clash with other operands.
      val.start = -size;
      val.end = size;
      val.safe = reg_number(val.base) == stack_pointer_regnum;
      return val;
    }
    if ((ac == PRE_MODIFY || ac == POST_MODIFY) && code_of(rtx_op(addr, 1)) == PLUS &&
        rtx_op(addr, 0) == rtx_op(rtx_op(addr, 1), 0) && code_of(rtx_op(rtx_op(addr, 1), 1)) == CONST_INT) {
      // The step of the modify form takes the place of the size, so a step of 8 gives -8 to 8.
      // Negating through unsigned keeps the smallest int from overflowing.
      int32_t c = int_value(rtx_op(rtx_op(addr, 1), 1));
      val.base = rtx_op(addr, 0);
      val.start = int(0u - uint32_t(c));
      val.end = c;
      val.safe = reg_number(val.base) == stack_pointer_regnum;
      return val;
    }
    bool all_const = false;
    if (code_of(addr) == CONST) {
      addr = rtx_op(addr, 0);
      all_const = true;
    }
    rtx base = nullptr, offset = nullptr;
    // Splits the address into a base and a constant offset. A register plus the constant symbol +
    // 4 becomes base register + symbol with offset 4, so a 4-byte access has start 4 and end 8.
    if (code_of(addr) == PLUS) {
      if (constant_p(rtx_op(addr, 0))) {
        base = rtx_op(addr, 1);
        offset = rtx_op(addr, 0);
      } else if (constant_p(rtx_op(addr, 1))) {
        base = rtx_op(addr, 0);
        offset = rtx_op(addr, 1);
      }
    }
    // With no constant term the whole address is the base and the offset is zero.
    if (!offset) {
      base = addr;
      offset = const_int_0;
    }
    if (code_of(offset) == CONST) offset = rtx_op(offset, 0);
    // The constant term may be a sum itself. Its integer part becomes the offset, and the symbolic
    // part moves into the base so that two accesses to one symbol get equal bases.
    if (code_of(offset) == PLUS) {
      if (code_of(rtx_op(offset, 0)) == CONST_INT) {
        base = gen_rtx_fmt_ee(PLUS, mode_of(base), base, rtx_op(offset, 1));
        offset = rtx_op(offset, 0);
      } else if (code_of(rtx_op(offset, 1)) == CONST_INT) {
        base = gen_rtx_fmt_ee(PLUS, mode_of(base), base, rtx_op(offset, 0));
        offset = rtx_op(offset, 1);
      } else {
        base = gen_rtx_fmt_ee(PLUS, mode_of(base), base, offset);
        offset = const_int_0;
      }
    } else if (code_of(offset) != CONST_INT) {
      base = gen_rtx_fmt_ee(PLUS, mode_of(base), base, offset);
      offset = const_int_0;
    }
    // The base was taken out of a CONST; it is wrapped again so that it is recognised as a
    // constant and compares equal to other constant bases.
    if (all_const && code_of(base) == PLUS) base = gen_rtx_fmt_e(CONST, mode_of(base), base);
    if (code_of(offset) != CONST_INT) report_internal_abort("reload.c", 2370, "decompose");
    val.start = int_value(offset);
    val.end = val.start + size;
    val.base = base;
    return val;
  }
  if (code_of(x) == REG) {
    val.reg_flag = 1;
    int regno = true_regno(x);
    // A pseudo without a hard register is given a range of one, its own number; pseudo numbers do
    // not overlap hard ones.
    if (!hard_regno_p(regno)) {
      val.start = reg_number(x);
      val.end = val.start + 1;
    } else {
      val.start = regno;
      val.end = regno + nregs(regno, mode_of(x));
    }
    return val;
  }
  if (code_of(x) == SUBREG) {
    if (code_of(subreg_inner(x)) != REG) return decompose(subreg_inner(x));
    int regno = true_regno(x);
    // A part of a pseudo that has no hard register cannot be placed by number, so it is described
    // as the whole pseudo.
    if (regno < 0 || !hard_regno_p(regno)) return decompose(subreg_inner(x));
    val.reg_flag = 1;
    val.start = regno;
    val.end = regno + nregs(regno, mode_of(x));
    return val;
  }
  if (constant_p(x) || code_of(x) == SCRATCH) {
    val.safe = 1;
    return val;
  }
  report_internal_abort("reload.c", 2420, "decompose");
}

// Whether x keeps its value when y, described by ydata, is stored. It errs towards false: where
// the addresses cannot be told apart, a conflict is assumed.
bool immune_p(rtx x, rtx y, decomposition ydata) {
  if (ydata.reg_flag) return !refers_to_regno_for_reload_p(ydata.start, ydata.end, x, nullptr);
  if (ydata.safe) return true;
  if (code_of(y) != MEM) report_internal_abort("reload.c", 2440, "immune_p");
  if (code_of(x) != MEM) return true;
  decomposition xdata = decompose(x);
  // With different bases the offsets say nothing. Two different constant bases, or a constant and
  // a frame or stack register, are taken to be separate objects; other pairs may overlap.
  if (!rtx_equal_p(xdata.base, ydata.base)) {
    auto frame_base = [](rtx b) { return b == frame_pointer_reg || b == hard_frame_pointer_reg || b == stack_pointer_reg; };
    if (constant_p(xdata.base) && constant_p(ydata.base)) return true;
    if (constant_p(xdata.base) && frame_base(ydata.base)) return true;
    if (constant_p(ydata.base) && frame_base(xdata.base)) return true;
    return false;
  }
  // Same base, so the ranges decide: x at 0 to 4 and y at 4 to 8 do not touch, because the end is
  // excluded.
  return xdata.start >= ydata.end || ydata.start >= xdata.end;
}

bool immune_to_clobber(rtx x, rtx y) { return immune_p(x, y, decompose(y)); }

// Whether x reads a register from lo up to but not including hi. loc is a slot to leave out,
// compared by address, so that a caller can ask about everything but the operand it is replacing.
// The loop goes on with the source of a SET instead of calling itself.
bool refers_to_regno_for_reload_p(int lo, int hi, rtx x, rtx *loc) {
  while (x) {
    rtx_code code = code_of(x);
    switch (code) {
      case REG: {
        int r = reg_number(x);
        if (pseudo_regno_p(r)) {
          // A pseudo met here lives in memory, so what it reads is the registers in that memory's
          // address. One that equals a constant reads nothing, and one with neither equivalent
          // aborts, since its place is unknown.
          if (rtx m = equiv_memory(r)) return refers_to_regno_for_reload_p(lo, hi, m, nullptr);
          if (equiv_constant(r)) return false;
          report_internal_abort("reload.c", 6160, "refers_to_regno_for_reload_p");
        }
        return hi > r && lo < r + nregs(r, mode_of(x));
      }
      // Leaves without sub-expressions.
      case CONST_INT: case CONST_DOUBLE: case SYMBOL_REF: case LABEL_REF: case PC: case CC0: case SCRATCH:
        return false;
      case SUBREG:
        if (hard_reg_rtx_p(subreg_inner(x))) {
          int s = subreg_regno(x);
          int end = s + (hard_regno_p(s) ? nregs(s, mode_of(x)) : 1);
          return hi > s && lo < end;
        }
        break;
      case CLOBBER:
      case SET: {
        // A plain register destination is written, not read, so it does not count unless it is an
        // earlyclobber operand. Other destinations do count: a memory destination reads the
        // registers of its address, and a pseudo under a SUBREG may stand for memory.
        rtx dest = set_dest(x);
        if (&set_dest(x) != loc &&
            ((code_of(dest) == SUBREG && loc != &subreg_inner(dest) && pseudo_reg_rtx_p(subreg_inner(dest)) &&
              refers_to_regno_for_reload_p(lo, hi, subreg_inner(dest), loc)) ||
             ((code_of(dest) != REG || is_earlyclobber_operand(dest)) &&
              refers_to_regno_for_reload_p(lo, hi, dest, loc))))
          return true;
        // A CLOBBER has no source, and a source left out through loc ends the search as well.
        if (code == CLOBBER || loc == &set_src(x)) return false;
        x = set_src(x);
        continue;
      }
      default:
        break;
    }
    const char *format = rtx_format(code);
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      if (format[i] == 'e' && loc != &rtx_op(x, i)) {
        if (refers_to_regno_for_reload_p(lo, hi, rtx_op(x, i), loc)) return true;
      } else if (format[i] == 'E' && rtx_vec(x, i)) {
        for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
          if (loc != &rtx_vec_elt(x, i, j) && refers_to_regno_for_reload_p(lo, hi, rtx_vec_elt(x, i, j), loc))
            return true;
      }
    }
    return false;
  }
  return false;
}

bool mentions_memory_for_reload_p(rtx x) {
  if (code_of(x) == MEM) return true;
  // A pseudo with a memory equivalent counts as memory, because it will be replaced by that
  // memory.
  if (code_of(x) == REG) return pseudo_regno_p(reg_number(x)) && equiv_memory(reg_number(x));
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--)
    if (format[i] == 'e' && rtx_op(x, i) &&
        (code_of(rtx_op(x, i)) == MEM || mentions_memory_for_reload_p(rtx_op(x, i))))
      return true;
  return false;
}

// Whether changing x could change the value of in. Memory is treated broadly: a memory x clashes
// with an in that mentions memory at all, without comparing addresses.
bool reg_overlap_mentioned_for_reload_p(rtx x, rtx in) {
  // What such a wrapper changes is the register or memory inside it.
  if (code_of(x) == STRICT_LOW_PART || auto_inc_code_p(code_of(x))) x = rtx_op(x, 0);
  if (constant_p(x) || constant_p(in)) return false;
  int regno;
  switch (code_of(x)) {
    case SUBREG: {
      rtx inner = subreg_inner(x);
      if (code_of(inner) != REG) return reg_overlap_mentioned_for_reload_p(inner, in);
      regno = reg_number(inner);
      if (hard_regno_p(regno)) regno += subreg_regno_offset(regno, mode_of(inner), subreg_byte(x), mode_of(x));
      break;
    }
    case REG:
      regno = reg_number(x);
      if (pseudo_regno_p(regno)) {
        // A store to this pseudo is a store to memory, so the question becomes whether in reads
        // memory. A pseudo equal to a constant is not stored to and clashes with nothing.
        if (equiv_memory(regno)) return mentions_memory_for_reload_p(in);
        if (equiv_constant(regno)) return false;
        report_internal_abort("reload.c", 6240, "reg_overlap_mentioned_for_reload_p");
      }
      break;
    case MEM:
      return mentions_memory_for_reload_p(in);
    case SCRATCH:
    case PC:
    case CC0:
      return rtx_mentioned_in_p(x, in);
    case PLUS:
      return reg_overlap_mentioned_for_reload_p(rtx_op(x, 0), in) || reg_overlap_mentioned_for_reload_p(rtx_op(x, 1), in);
    default:
      report_internal_abort("reload.c", 6260, "reg_overlap_mentioned_for_reload_p");
  }
  // A pseudo takes one number and a hard register as many as its mode needs.
  int end = regno + (hard_regno_p(regno) ? nregs(regno, mode_of(x)) : 1);
  return refers_to_regno_for_reload_p(regno, end, in, nullptr);
}

// Whether the insn's pattern clobbers a register among those that a value of mode starting at
// regno takes; with sets nonzero, an ordinary SET counts as well. A null insn answers false, so
// address code can pass on an insn it does not have.
bool regno_clobbered_in_insn_p(int regno, rtx insn, machine_mode mode, int sets) {
  if (!insn) return false;
  int end = regno + nregs(regno, mode);
  auto clobbers = [&](rtx elt) {
    return (code_of(elt) == CLOBBER || (sets && code_of(elt) == SET)) && code_of(rtx_op(elt, 0)) == REG &&
           reg_number(rtx_op(elt, 0)) >= regno && reg_number(rtx_op(elt, 0)) < end;
  };
  rtx pattern = insn_pattern(insn);
  if (code_of(pattern) == CLOBBER || code_of(pattern) == SET) return clobbers(pattern);
  if (code_of(pattern) == PARALLEL)
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--)
      if (clobbers(rtx_vec_elt(pattern, 0, i))) return true;
  return false;
}

namespace {
// One store of an insn between a found copy and the insn: whether it
// changes the goal or the value.
struct value_search {
  // Both register ranges are half open. When the goal is memory or a constant, regno is -1 and
  // nregs_goal is 0, so the overlap test with the goal does not fire.
  int regno, nregs_goal, valueno, nregs_value;
  rtx goal;
  // goal_mem_addr_varies means that the goal's address is not constant, so a change to a register
  // in it makes the goal a different place. need_stable_sp means that the stack pointer must not
  // move, as the goal or the value depends on it.
  bool goal_mem, goal_mem_addr_varies, need_stable_sp;
};

// Expects a SET or a CLOBBER. in_call_usage marks a clobber listed with a call, for which the
// stack pointer test on registers and the memory equivalent test are left out.
bool store_breaks_value(const value_search &s, rtx store, bool in_call_usage) {
  rtx dest = set_dest(store);
  // Writing part of a register or memory changes it, so the destination is reduced to what is
  // inside.
  while (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
         code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  if (code_of(dest) == REG) {
    int x = reg_number(dest);
    int xn = hard_regno_p(x) ? nregs(x, mode_of(dest)) : 1;
    if (x < s.regno + s.nregs_goal && x + xn > s.regno) return true;
    if (x < s.valueno + s.nregs_value && x + xn > s.valueno) return true;
    if (s.goal_mem_addr_varies && reg_overlap_mentioned_for_reload_p(dest, s.goal)) return true;
    if (!in_call_usage && x == stack_pointer_regnum && s.need_stable_sp) return true;
    return false;
  }
  if (code_of(dest) != MEM) return false;
  // A push writes fresh stack space and so leaves a memory goal alone, but it moves the stack
  // pointer, which matters if that has to stay put.
  bool push = pred_push(dest, mode_of(dest));
  if (s.goal_mem && !push) return true;
  if (!in_call_usage && pseudo_regno_p(s.regno) && equiv_memory(s.regno)) return true;
  return s.need_stable_sp && push;
}

// The pointer value 1 is a marker, not an array, and must not be indexed.
bool real_filter_p(const int16_t *filter) { return filter && filter != reinterpret_cast<const int16_t *>(1); }
}  // namespace

// Looks for a register that already holds goal just before insn, and returns it or null. With
// other at zero or more it must be that register; otherwise it must lie in reg_class. A first
// backward scan finds an insn that copied the goal, and a second one checks that nothing since
// then changed the goal or the register.
rtx find_value_in_register(rtx goal, rtx insn, int reg_class, int other, const int16_t *filter, int goal_reg,
                           machine_mode mode) {
  int regno = -1;
  bool goal_mem = false, goal_const = false, need_stable_sp = false;
  if (!goal) {
    regno = goal_reg;
  } else if (code_of(goal) == REG) {
    regno = reg_number(goal);
  } else if (code_of(goal) == MEM) {
    // Volatile memory must be read again, an auto-increment address has an effect that must take
    // place, and with flag_float_store a floating value in a register may differ from the stored
    // one.
    if (volatile_flag(goal)) return nullptr;
    if (flag_float_store && mode_class_of(mode_of(goal)) == MODE_FLOAT) return nullptr;
    if (auto_inc_code_p(code_of(mem_address(goal)))) return nullptr;
    goal_mem = true;
  } else if (constant_p(goal)) {
    goal_const = true;
  } else if (code_of(goal) == PLUS && rtx_op(goal, 0) == stack_pointer_reg && constant_p(rtx_op(goal, 1))) {
    // A stack address counts as a constant as long as the stack pointer stays where it is.
    goal_const = need_stable_sp = true;
  } else if (code_of(goal) == PLUS && rtx_op(goal, 0) == frame_pointer_reg && constant_p(rtx_op(goal, 1))) {
    goal_const = true;
  } else {
    return nullptr;
  }

  rtx where = nullptr, value = nullptr;
  int valueno = -1;
  // The search looks back a bounded number of insns, so that asking it
  // for every reload of a long block takes time in the block's length.
  int budget = reload_search_limit;
  for (rtx p = insn;;) {
    p = insn_prev(p);
    // At a label other paths may join that did not go through the copy, so nothing before it can
    // be relied on.
    if (!p || code_of(p) == CODE_LABEL || --budget < 0) return nullptr;
    // With a real filter, insns numbered from insn_uid_limit_before_reload on, which reload itself
    // has added, are passed over.
    if (code_of(p) != INSN || (real_filter_p(filter) && insn_uid(p) >= insn_uid_limit_before_reload)) continue;
    rtx pat = insn_single_set(p);
    if (!pat) continue;
    rtx valtry = nullptr;
    // Leaves the candidate in valtry and its register number in valueno even if a later condition
    // fails; both are used just when found is true.
    auto try_value = [&](rtx v) {
      valtry = v;
      valueno = true_regno(v);
      return valueno >= 0;
    };
    rtx tem = nullptr;
    // A copy shows that two places are equal, whichever way it went. So the other side is taken
    // when the goal register was the source or the destination, when the goal constant was loaded,
    // and when the goal memory was loaded from or stored to.
    bool found =
        (regno >= 0 && true_regno(set_src(pat)) == regno && try_value(set_dest(pat))) ||
        (regno >= 0 && true_regno(set_dest(pat)) == regno && try_value(set_src(pat))) ||
        (goal_const && rtx_equal_p(set_src(pat), goal) && !reg_overlap_mentioned_for_reload_p(set_dest(pat), goal) &&
         try_value(set_dest(pat))) ||
        (goal_mem && try_value(set_dest(pat)) && rtx_renumbered_equal_p(goal, set_src(pat))) ||
        (goal_mem && try_value(set_src(pat)) && rtx_renumbered_equal_p(goal, set_dest(pat)));
    // The insn may have built the constant in some other way; its REG_EQUIV note tells the value
    // of the destination.
    if (!found && goal_const && (tem = lookup_reg_note(p, REG_EQUIV, nullptr))) {
      rtx equiv = note_datum(tem);
      if (rtx_equal_p(equiv, goal) && try_value(set_dest(pat))) {
        found = true;
      } else if (code_of(set_dest(pat)) == REG && code_of(equiv) == CONST_DOUBLE &&
                 mode_class_of(mode_of(equiv)) == MODE_FLOAT && code_of(goal) == CONST_INT) {
        // A floating constant is known word by word: if the integer goal equals one 32-bit word of
        // it, the matching word of the destination register holds the goal.
        for (int word = 0; word < 2 && !found; word++) {
          rtx part = operand_subword(equiv, word, false, VOID);
          rtx dest_part;
          if (part && rtx_equal_p(goal, part) && (dest_part = operand_subword(set_dest(pat), word, false, VOID)) &&
              try_value(dest_part))
            found = true;
        }
      }
    }
    if (!found) continue;
    // A copy in the wrong register does not end the search, since an earlier insn may have put the
    // value in a suitable one.
    if (other >= 0) {
      if (valueno != other) continue;
    } else if (!hard_regno_p(valueno) || !range_in_class(reg_class, valueno, nregs(valueno, mode))) {
      continue;
    }
    value = valtry;
    where = p;
    break;
  }

  // The result of the copy was noted as unused, so the register cannot be counted on to keep it.
  if (lookup_reg_note(where, REG_UNUSED, value)) return nullptr;
  if (valueno == stack_pointer_regnum || regno == stack_pointer_regnum ||
      (goal_mem && reg_overlap_mentioned_for_reload_p(stack_pointer_reg, goal)))
    need_stable_sp = true;
  if (mode_of(value) != mode) return nullptr;
  int value_count = nregs(valueno, mode);
  // The load overwrote a register of its own address, so the goal's address now names a different
  // place than the one that was read.
  if (goal_mem && value == set_dest(insn_single_set(where)) &&
      refers_to_regno_for_reload_p(valueno, valueno + value_count, goal, nullptr))
    return nullptr;
  int goal_count = regno < 0 ? 0 : nregs(regno, mode);
  // Goal and value share registers, so this would be no second copy of the value.
  if (!goal_mem && !goal_const && regno + goal_count > valueno && regno < valueno + value_count) return nullptr;
  // An entry of zero or more in the filter rules the register out.
  if (real_filter_p(filter))
    for (int k = 0; k < value_count; k++)
      if (filter[valueno + k] >= 0) return nullptr;
  // The marker value 1 gets here too. A register picked for the input of another reload of this
  // insn will be overwritten before the insn runs.
  if (filter)
    for (int i = 0; i < reload_count; i++) {
      const reload_record &r = reload_table[i];
      if (!r.reload_reg_rtx || !r.reload_in) continue;
      int r1 = reg_number(r.reload_reg_rtx);
      if (r1 < valueno + value_count && r1 + nregs(r1, mode_of(r.reload_reg_rtx)) > valueno) return nullptr;
    }

  value_search s{regno, goal_count, valueno, value_count, goal, goal_mem,
                 goal_mem && !constant_address_p(mem_address(goal)), need_stable_sp};
  // The first scan reached where along the same chain, so this walk ends there without a test for
  // the start of the list.
  for (rtx p = insn;;) {
    p = insn_prev(p);
    if (p == where) return value;
    if (code_of(p) == CALL_INSN) {
      // A call may write memory and move the stack, so it ends such a search. Registers, both the
      // goal's and the value's, survive just if calls preserve them.
      if (goal_mem || need_stable_sp) return nullptr;
      for (int k = 0; regno >= 0 && hard_regno_p(regno) && k < goal_count; k++)
        if (hard_reg_is_call_used[regno + k]) return nullptr;
      for (int k = 0; k < value_count; k++)
        if (hard_reg_is_call_used[valueno + k]) return nullptr;
    }
    if (!insn_p(p)) continue;
    rtx pat = insn_pattern(p);
    if (volatile_insn_p(pat)) return nullptr;
    // A conditional store may happen, so it is judged like the store it contains.
    if (code_of(pat) == COND_EXEC) pat = rtx_op(pat, 1);
    if (code_of(pat) == SET || code_of(pat) == CLOBBER) {
      if (store_breaks_value(s, pat, false)) return nullptr;
    } else if (code_of(pat) == PARALLEL) {
      for (int i = rtx_vec_len(pat, 0) - 1; i >= 0; i--) {
        rtx v = rtx_vec_elt(pat, 0, i);
        if (code_of(v) == COND_EXEC) v = rtx_op(v, 1);
        if ((code_of(v) == SET || code_of(v) == CLOBBER) && store_breaks_value(s, v, false)) return nullptr;
      }
    }
    if (code_of(p) == CALL_INSN)
      for (rtx link = call_usage(p); link; link = rtx_op(link, 1)) {
        rtx use = rtx_op(link, 0);
        if (code_of(use) == CLOBBER && store_breaks_value(s, use, true)) return nullptr;
      }
    // An auto-increment inside an address changes its register without a SET; the REG_INC note is
    // how it shows up.
    for (rtx link = insn_reg_notes(p); link; link = note_next(link))
      if (note_kind(link) == REG_INC && code_of(note_datum(link)) == REG) {
        int inc = reg_number(note_datum(link));
        if ((inc < regno + goal_count && inc >= regno) || (inc < valueno + value_count && inc >= valueno))
          return nullptr;
        if (s.goal_mem_addr_varies && reg_overlap_mentioned_for_reload_p(note_datum(link), goal)) return nullptr;
      }
  }
}

// Writes the chosen registers into the slots recorded for the current insn. Run it after
// reload_reg_rtx has been filled in and before find_reloads starts on another insn, which empties
// the tables.
void subst_reloads(rtx insn) {
  for (int i = 0; i < replacement_count; i++) {
    replacement_record &r = replacement_table[i];
    rtx reg = reload_table[r.reload_number].reload_reg_rtx;
    if (!reg) {
      // No register was found: an optional reload leaves its operand as it stands, while a
      // required one without register is an error.
      if (!reload_optional_p(reload_table[r.reload_number])) report_internal_abort("reload.c", 6010, "subst_reloads");
      continue;
    }
    // The jump loses its direct mention of the label, so a REG_LABEL note is added to keep the
    // link to it.
    if (code_of(*r.location) == LABEL_REF && code_of(insn) == JUMP_INSN)
      insn_reg_notes(insn) =
          gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), label_ref_label(*r.location), insn_reg_notes(insn));
    if (r.mode != VOID && mode_of(reg) != r.mode) reg = gen_rtx_REG(r.mode, reg_number(reg));
    // A SUBREG must not be put inside another. If the outer mode equals that of the register
    // inside, both drop away.
    if (r.subreg_location && code_of(reg) == SUBREG) {
      rtx outer = *r.subreg_location;
      if (mode_of(outer) == mode_of(subreg_inner(reg))) {
        *r.subreg_location = subreg_inner(reg);
      } else {
        int size = int(mode_size(mode_of(outer)));
        // The two offsets are added and rounded down to a multiple of the outer size: with size 2,
        // offsets 2 and 1 give 3 / 2 * 2 = 2.
        int offset = (subreg_byte(outer) + subreg_byte(reg)) / size * size;
        *r.location = subreg_inner(reg);
        subreg_byte(outer) = offset;
      }
    } else {
      *r.location = reg;
    }
  }
}

namespace {
// x and y must have the same shape, as both are walked together: where a slot of x has a
// replacement, the slot at the same place in y gets one for the same reload. original_count is
// fixed at the start, so entries added on the way are not copied again.
void copy_replacements_at(rtx *px, rtx *py, int original_count) {
  for (int j = 0; j < original_count; j++) {
    const replacement_record r = replacement_table[j];
    if (r.subreg_location == px)
      append_replacement(r.location, py, r.reload_number, r.mode);
    else if (r.location == px)
      append_replacement(py, nullptr, r.reload_number, r.mode);
  }
  rtx x = *px, y = *py;
  if (!x) return;
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      copy_replacements_at(&rtx_op(x, i), &rtx_op(y, i), original_count);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        copy_replacements_at(&rtx_vec_elt(x, i, j), &rtx_vec_elt(y, i, j), original_count);
    }
  }
}
}  // namespace

// y is a copy of x that will be used alongside it. The slots handed on at the top are this
// function's own parameters, so just replacements below the top of x are found; a SUBREG at the
// top could hide an outer slot, hence the abort.
void copy_replacements(rtx x, rtx y) {
  if (code_of(x) == SUBREG) report_internal_abort("reload.c", 6080, "copy_replacements");
  copy_replacements_at(&x, &y, replacement_count);
}

// Used when the contents of one slot have been moved to another. A direct replacement loses its
// outer SUBREG, which belonged to the old place.
void move_replacement_location(rtx *from, rtx *to) {
  for (int i = 0; i < replacement_count; i++) {
    replacement_record &r = replacement_table[i];
    if (r.subreg_location == from) {
      r.subreg_location = to;
    } else if (r.location == from) {
      r.location = to;
      r.subreg_location = nullptr;
    }
  }
}

// Gives the expression that slot will hold after subst_reloads, without changing the insn. Reloads
// that have no register yet are skipped.
rtx replacement_for_location(rtx *slot) {
  for (int i = 0; i < replacement_count; i++) {
    const replacement_record &r = replacement_table[i];
    rtx reg = reload_table[r.reload_number].reload_reg_rtx;
    if (!reg) continue;
    if (r.location == slot) {
      if (r.mode != VOID && mode_of(reg) != r.mode) reg = gen_rtx_REG(r.mode, reg_number(reg));
      return reg;
    }
    if (r.subreg_location == slot) {
      rtx outer = *slot;
      // The slot holds a SUBREG whose inside is replaced, so the answer is the matching part of
      // the reload register, found by adding the part's register offset.
      if (code_of(reg) == REG) {
        rtx inner = subreg_inner(outer);
        return gen_rtx_REG(mode_of(outer), reg_number(reg) + subreg_regno_offset(reg_number(inner), mode_of(inner),
                                                                                  subreg_byte(outer), mode_of(outer)));
      }
      if (mode_of(reg) == mode_of(outer)) return reg;
      int size = int(mode_size(mode_of(outer)));
      return gen_rtx_SUBREG(mode_of(outer), subreg_inner(reg), (subreg_byte(reg) + subreg_byte(outer)) / size * size);
    }
  }
  rtx x = *slot;
  // An address sum may have replacements in its terms. A new expression is built just if a term
  // changed; otherwise the original rtx is returned.
  if (code_of(x) == PLUS || code_of(x) == MINUS || code_of(x) == MULT) {
    rtx a = replacement_for_location(&rtx_op(x, 0));
    rtx b = replacement_for_location(&rtx_op(x, 1));
    if (a != rtx_op(x, 0) || b != rtx_op(x, 1)) return gen_rtx_fmt_ee(code_of(x), mode_of(x), a, b);
  }
  return x;
}

// A null stream stands for stderr. Cancelled reloads are printed too, without their values, so
// that the numbers shown agree with those in the links.
void dump_reloads_to_stream(FILE *f) {
  if (!f) f = stderr;
  for (int r = 0; r < reload_count; r++) {
    const reload_record &rl = reload_table[r];
    std::fprintf(f, "Reload %d: ", r);
    if (rl.reload_in) {
      std::fprintf(f, "reload_in (%s) = ", mode_name(rl.in_mode));
      print_rtx_indented(f, rl.reload_in, 24);
      std::fprintf(f, "\n\t");
    }
    if (rl.reload_out) {
      std::fprintf(f, "reload_out (%s) = ", mode_name(rl.out_mode));
      print_rtx_indented(f, rl.reload_out, 24);
      std::fprintf(f, "\n\t");
    }
    std::fprintf(f, "%s, ", reg_class_names[rl.reg_class]);
    std::fprintf(f, "%s (opnum = %d)", reload_kind_names[rl.kind], rl.opnum);
    if (reload_optional_p(rl)) std::fprintf(f, ", optional");
    if (rl.flags & RELOAD_FLAG_NONGROUP) std::fprintf(f, ", nongroup");
    if (rl.increment) std::fprintf(f, ", inc by %d", rl.increment);
    if (reload_no_combine_p(rl)) std::fprintf(f, ", can't combine");
    if (reload_secondary_p(rl)) std::fprintf(f, ", secondary_reload_p");
    if (rl.reload_in_reg) {
      std::fprintf(f, "\n\treload_in_reg: ");
      print_rtx_indented(f, rl.reload_in_reg, 24);
    }
    if (rl.reload_out_reg) {
      std::fprintf(f, "\n\treload_out_reg: ");
      print_rtx_indented(f, rl.reload_out_reg, 24);
    }
    if (rl.reload_reg_rtx) {
      std::fprintf(f, "\n\treload_reg_rtx: ");
      print_rtx_indented(f, rl.reload_reg_rtx, 24);
    }
    const char *prefix = "\n\t";
    if (rl.secondary_in_reload != -1) {
      std::fprintf(f, "%ssecondary_in_reload = %d", prefix, rl.secondary_in_reload);
      prefix = ", ";
    }
    if (rl.secondary_out_reload != -1) std::fprintf(f, "%ssecondary_out_reload = %d\n", prefix, rl.secondary_out_reload);
    prefix = "\n\t";
    if (rl.secondary_in_icode != CODE_FOR_nothing) {
      std::fprintf(f, "%ssecondary_in_icode = %s", prefix, insn_pattern_table[rl.secondary_in_icode].name);
      prefix = ", ";
    }
    if (rl.secondary_out_icode != CODE_FOR_nothing)
      std::fprintf(f, "%ssecondary_out_icode = %s", prefix, insn_pattern_table[rl.secondary_out_icode].name);
    std::fprintf(f, "\n");
  }
}

void dump_reloads() { dump_reloads_to_stream(nullptr); }

// ---------------------------------------------------------------------
// Address reloads.

namespace {
// Accepts a pseudo if the hard register it received is usable as a base; one without a hard
// register gives -1 and fails.
bool valid_base_regno(int regno) {
  int r = renumbered(regno);
  return r >= 0 && (r <= 7 || r == arg_pointer_regnum || r == frame_pointer_regnum || (r >= 37 && r <= 44));
}
// Narrower than the base test: register 7, the argument pointer and the frame pointer are left
// out, so some registers can be a base but not an index.
bool valid_index_regno(int regno) {
  int r = renumbered(regno);
  return r >= 0 && (r <= 6 || (r >= 37 && r <= 44));
}
// context is nonzero for the index position of an address and zero for the base. context_class
// gives the class to reload into for the same value.
bool valid_for_context(int regno, int context) { return context ? valid_index_regno(regno) : valid_base_regno(regno); }
int context_class(int context) { return context ? INDEX_REGS : GENERAL_REGS; }

// The address kind of an address inside an address of kind k.
reload_kind inner_address_kind(reload_kind k) {
  // An inner address must be ready before the address that uses it, so it has an earlier stage of
  // its own. The other kinds have no such stage and are kept.
  if (k == RELOAD_FOR_INPUT_ADDRESS) return RELOAD_FOR_INPADDR_ADDRESS;
  if (k == RELOAD_FOR_OUTPUT_ADDRESS) return RELOAD_FOR_OUTADDR_ADDRESS;
  return k;
}

bool frame_register_rtx_p(rtx x) {
  return x == frame_pointer_reg || x == hard_frame_pointer_reg || x == arg_pointer_reg || x == stack_pointer_reg;
}

// A memory equivalent that must be used instead of the register.
bool memory_equivalent_required(int regno) {
  // The address of the memory equivalent needs work, or eliminations have moved since the table
  // was made. Otherwise the register can stay in the insn for now.
  return equiv_memory(regno) && (equiv_address(regno) || moved_elimination_count);
}

// Emits before the reloaded insn the QImode USE that marks a register
// replaced by its memory.
void emit_marker_use(rtx reg, rtx insn) {
  if (!insn) return;
  // QImode on the USE tells it apart from an ordinary one. A null insn emits nothing.
  rtx use = emit_insn_before(gen_rtx_fmt_e(USE, VOID, reg), insn);
  put_mode(use, QI);
}

// Copies the MEM at memref_loc so that its address may change; returns
// the address slot of the copy.
rtx *unshare_memory_reference(rtx *memref_loc, bool removed_and) {
  *memref_loc = copy_rtx(*memref_loc);
  rtx *loc = &mem_address(*memref_loc);
  // With an AND taken off, the working slot is one level further in.
  if (removed_and) loc = &rtx_op(*loc, 0);
  return loc;
}
}  // namespace

// The last argument asks for the strict test, which judges registers by the hard registers they
// really have.
int strict_valid_address_for_mode(machine_mode mode, rtx address) {
  return ix86_legitimate_address_p(mode, address, 1);
}

// Builds a new MEM for pseudo regno in the mode of ad, with register elimination applied to the
// address. The caller may write into the result, so it must not be the rtx kept in the equivalence
// table.
rtx make_memory_location(rtx ad, int regno) {
  rtx equiv = equiv_memory(regno);
  rtx address = mem_address(eliminate_regs(equiv, VOID, nullptr));
  // A varying address contains registers that reloads may replace in place, so it gets its own
  // copy; a constant one can be shared.
  if (rtx_varies_p(address, false)) address = copy_rtx(address);
  rtx tem = replace_mem_address_unchecked(equiv, address);
  tem = offset_mem_address(tem, mode_of(ad), 0, false, true);
  // Nothing had to change, so the table's own rtx came back; it is copied to keep the table
  // intact.
  if (tem == equiv) tem = copy_rtx(tem);
  return tem;
}

// Replaces pseudos inside an address by their constants or memory and returns the new expression.
// Operands are overwritten in place, so the old ad is changed as well, and
// address_equivalents_changed tells the caller to test the address again.
rtx substitute_reg_equivalents(rtx ad, rtx insn) {
  switch (code_of(ad)) {
    case CONST_INT:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case PC:
    case CC0:
      return ad;
    case REG: {
      int regno = reg_number(ad);
      if (rtx c = equiv_constant(regno)) {
        address_equivalents_changed = 1;
        return c;
      }
      if (equiv_memory(regno) && moved_elimination_count) {
        rtx mem = make_memory_location(ad, regno);
        // Replaced just when elimination really moved the address; then the marker USE records
        // that the pseudo was used here.
        if (!rtx_equal_p(mem, equiv_mem(regno))) {
          address_equivalents_changed = 1;
          emit_marker_use(ad, insn);
          return mem;
        }
      }
      return ad;
    }
    case PLUS:
      // A frame address with a constant offset holds no pseudo, so it needs no walk.
      if (rtx_op(ad, 0) == frame_pointer_reg && code_of(rtx_op(ad, 1)) == CONST_INT) return ad;
      break;
    default:
      break;
  }
  const char *format = rtx_format(code_of(ad));
  for (int i = rtx_length(code_of(ad)) - 1; i >= 0; i--)
    if (format[i] == 'e' && rtx_op(ad, i)) rtx_op(ad, i) = substitute_reg_equivalents(rtx_op(ad, i), insn);
  return ad;
}

// Adds two address terms with the constants folded and kept outermost. (r1 + 4) and (r2 + 8) go
// first to r1 plus (r2 + 12), then to (r1 + r2) + 12. Such a form is what the address tests look
// for.
rtx make_address_sum(rtx x, rtx y) {
  machine_mode mode = mode_of(x);
  if (mode == VOID) mode = mode_of(y);
  // Two constants have no mode between them, so SImode is used.
  if (mode == VOID) mode = SI;
  if (code_of(x) == CONST_INT) return rtx_add_constant(y, int_value(x));
  if (code_of(y) == CONST_INT) return rtx_add_constant(x, int_value(y));
  if (constant_p(x)) std::swap(x, y);
  if (code_of(x) == PLUS && constant_p(rtx_op(x, 1)))
    return make_address_sum(rtx_op(x, 0), make_address_sum(rtx_op(x, 1), y));
  if (code_of(y) == PLUS && constant_p(rtx_op(y, 1)))
    return make_address_sum(make_address_sum(x, rtx_op(y, 0)), rtx_op(y, 1));
  // Symbolic constants cannot be added now; their sum is wrapped in one CONST, after taking off
  // wrappers they already have.
  if (constant_p(x) && constant_p(y)) {
    if (code_of(x) == CONST) x = rtx_op(x, 0);
    if (code_of(y) == CONST) y = rtx_op(y, 0);
    return gen_rtx_fmt_e(CONST, mode, gen_rtx_fmt_ee(PLUS, mode, x, y));
  }
  return gen_rtx_fmt_ee(PLUS, mode, x, y);
}

// Puts the constant of a spilled pseudo into a sum and folds it. Returns ad itself when there is
// nothing to replace, which the caller tests by pointer. For (p + q) + 8 with q equal to 4, the
// inner sum becomes p + 4 and the result p + 12.
rtx fold_equivalent_into_index_sum(rtx ad) {
  if (code_of(ad) != PLUS) return ad;
  rtx op0 = rtx_op(ad, 0), op1 = rtx_op(ad, 1);
  auto constant_of = [](rtx x) -> rtx {
    return spilled_pseudo_p(x) ? equiv_constant(reg_number(x)) : nullptr;
  };
  rtx tem;
  if ((tem = constant_of(op0))) {
    op0 = tem;
  } else if ((tem = constant_of(op1))) {
    op1 = tem;
  } else if (code_of(op0) == PLUS && (tem = fold_equivalent_into_index_sum(op0)) != op0) {
    op0 = tem;
  } else if (code_of(op1) == PLUS && (tem = fold_equivalent_into_index_sum(op1)) != op1) {
    op1 = tem;
  } else {
    return ad;
  }
  rtx op2 = nullptr;
  // Three terms are brought into the order op0, op1, op2 so that the last two can be added first,
  // which is where two constants meet.
  if (code_of(op1) == PLUS) {
    op2 = rtx_op(op1, 1);
    op1 = rtx_op(op1, 0);
  } else if (code_of(op0) == PLUS) {
    op2 = op1;
    op1 = rtx_op(op0, 1);
    op0 = rtx_op(op0, 0);
  }
  if (op2) return make_address_sum(op0, make_address_sum(op1, op2));
  return make_address_sum(op0, op1);
}

// Searches x for an auto-increment of reg, compared by pointer, and returns by how much it moves:
// the access size, such as 4 for a 4-byte memory, or the size of the step for a modify form,
// without its sign. Zero means that none was found.
int find_increment_amount(rtx x, rtx reg) {
  rtx_code code = code_of(x);
  if (code == MEM) {
    rtx addr = mem_address(x);
    rtx_code ac = code_of(addr);
    if ((ac == PRE_DEC || ac == POST_DEC || ac == PRE_INC || ac == POST_INC) && rtx_op(addr, 0) == reg)
      return int(mode_size(mode_of(x)));
    if ((ac == PRE_MODIFY || ac == POST_MODIFY) && code_of(rtx_op(addr, 1)) == PLUS && rtx_op(addr, 0) == rtx_op(rtx_op(addr, 1), 0) &&
        rtx_op(addr, 0) == reg && code_of(rtx_op(rtx_op(addr, 1), 1)) == CONST_INT) {
      int32_t v = int_value(rtx_op(rtx_op(addr, 1), 1));
      return v < 0 ? int(0u - uint32_t(v)) : v;
    }
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e' && rtx_op(x, i)) {
      if (int v = find_increment_amount(rtx_op(x, i), reg)) return v;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (int v = find_increment_amount(rtx_vec_elt(x, i, j), reg)) return v;
    }
  }
  return 0;
}

void note_auto_inc_reload(rtx, int, int) {}

// Reloads one part of an address. A constant that the class cannot hold is first put in the
// constant pool and loaded from there, and the address of the pool entry may need a reload of its
// own, which has to be pushed before the one that uses it.
void find_address_part_reloads(rtx x, rtx *loc, int reg_class, machine_mode mode, int opnum, reload_kind kind,
                               int ind_levels) {
  if (constant_p(x) && ix86_preferred_reload_class(x, reg_class) == NO_REGS) {
    x = place_constant_in_pool(mode, x);
    find_address_reloads(mode, &x, mem_address(x), &mem_address(x), opnum, kind, ind_levels, nullptr);
  } else if (code_of(x) == PLUS && constant_p(rtx_op(x, 1)) &&
             ix86_preferred_reload_class(rtx_op(x, 1), reg_class) == NO_REGS) {
    rtx tem = place_constant_in_pool(mode_of(x), rtx_op(x, 1));
    // A new PLUS is built, so the sum passed in is not changed; the reload will write its register
    // to loc in any case.
    x = gen_rtx_fmt_ee(PLUS, mode_of(x), rtx_op(x, 0), tem);
    find_address_reloads(mode, &tem, mem_address(tem), &mem_address(tem), opnum, kind, ind_levels, nullptr);
  }
  push_reload(x, nullptr, loc, nullptr, reg_class, mode, VOID, 0, 0, opnum, kind);
}

// For a SUBREG of a pseudo that lives in memory, returns the memory of just that part, with its
// address reloaded. x comes back unchanged if the pseudo has no memory, or if force is off and
// elimination did not move it.
rtx reload_subreg_as_memory(rtx x, int force, int opnum, reload_kind kind, int ind_levels, rtx insn) {
  int regno = reg_number(subreg_inner(x));
  if (!equiv_memory(regno)) return x;
  // Adding the part's offset to such an address may make it invalid, so the part must be turned
  // into memory here, where its address can be reloaded.
  if (equiv_address(regno) || !offsettable_mem_strict(equiv_mem(regno))) force = 1;
  if (!force && !moved_elimination_count) return x;
  rtx tem = make_memory_location(x, regno);
  if (!force && rtx_equal_p(tem, equiv_mem(regno))) return x;
  // The part at byte 4 of the pseudo is the memory 4 bytes further on, in the mode of the part.
  tem = replace_mem_address_unchecked(tem, rtx_add_constant(mem_address(tem), subreg_byte(x)));
  put_mode(tem, mode_of(x));
  find_address_reloads(mode_of(tem), &tem, mem_address(tem), &mem_address(tem), opnum, inner_address_kind(kind),
                       ind_levels, insn);
  if (record_replacements && insn && x != recog_operands.operand[opnum]) emit_marker_use(subreg_inner(x), insn);
  return tem;
}

// Makes the address ad, found in slot loc, valid for a memory access in mode. Returns nonzero if
// the whole address will be replaced by a register, and zero if it was fine or was mended in
// parts. memref_loc, if given, is the slot of the MEM, which is copied before parts of it that may
// be shared are changed. The cases run from simple to general and end in find_reloads_address_1.
int find_address_reloads(machine_mode mode, rtx *memref_loc, rtx ad, rtx *loc, int opnum, reload_kind kind,
                         int ind_levels, rtx insn) {
  bool removed_and = false;
  if (code_of(ad) == REG) {
    int regno = reg_number(ad);
    rtx tem = equiv_constant(regno);
    // A pseudo known to be a constant address needs no register if that address is valid.
    if (tem && (tem = eliminate_regs(tem, mode, insn)) && strict_valid_address_for_mode(mode, tem)) {
      *loc = tem;
      return 0;
    }
    if ((tem = equiv_memory(regno))) {
      // The pseudo lives in memory, so the address has to be loaded from there, and the address of
      // that memory comes first, one stage earlier.
      if (equiv_address(regno) || moved_elimination_count) {
        tem = make_memory_location(ad, regno);
        if (!strict_valid_address_for_mode(mode_of(tem), mem_address(tem)))
          find_address_reloads(mode_of(tem), nullptr, mem_address(tem), &mem_address(tem), opnum,
                               inner_address_kind(kind), ind_levels, insn);
        rtx a = mem_address(tem);
        // Where the machine can go through a pointer in memory, the memory itself can serve as the
        // address if its own address is a register or a register plus a constant.
        if (ind_levels > 0 && strict_valid_address_for_mode(mode, tem) &&
            (code_of(a) == REG || (code_of(a) == PLUS && code_of(rtx_op(a, 0)) == REG && constant_p(rtx_op(a, 1))))) {
          if (record_replacements && moved_elimination_count && !rtx_equal_p(tem, equiv_mem(regno))) {
            *loc = tem;
            emit_marker_use(ad, insn);
          }
          return 0;
        }
        ad = tem;
      }
    } else if (hard_regno_p(regno) && valid_base_regno(regno) && !regno_clobbered_in_insn_p(regno, insn, mode, 0)) {
      return 0;
    }
    push_reload(ad, nullptr, loc, nullptr, GENERAL_REGS, mode_of(ad), VOID, 0, 0, opnum, kind);
    return 1;
  }

  // The address is valid as it stands, but pseudos in it may still have to give way to their
  // constants or memory.
  if (strict_valid_address_for_mode(mode, ad)) {
    if (code_of(ad) == PLUS && code_of(rtx_op(ad, 1)) == CONST_INT && code_of(rtx_op(ad, 0)) == REG &&
        !equiv_constant(reg_number(rtx_op(ad, 0))))
      return 0;
    address_equivalents_changed = 0;
    *loc = substitute_reg_equivalents(ad, insn);
    // The substitution wrote into ad, so ad is tested again. If it has become invalid, the cases
    // below deal with the changed address.
    if (!address_equivalents_changed || strict_valid_address_for_mode(mode, ad)) return 0;
  }

  // The AND stays in the insn and the reload goes inside it. The address as a whole is then not
  // replaced, which is why later returns give !removed_and.
  if (code_of(ad) == AND) {
    removed_and = true;
    loc = &rtx_op(ad, 0);
    ad = *loc;
  }

  // The address is itself read from memory. Its own address is reloaded first, with one level of
  // indirection used up.
  if (code_of(ad) == MEM) {
    rtx tem = ad;
    find_address_reloads(mode_of(ad), &tem, mem_address(ad), &mem_address(ad), opnum, inner_address_kind(kind),
                         ind_levels == 0 ? 0 : ind_levels - 1, insn);
    // The inner memory was replaced by a new rtx, so the outer MEM is copied and the replacements
    // already recorded are repeated for the copy.
    if (tem != ad && memref_loc) {
      *memref_loc = copy_rtx(*memref_loc);
      copy_replacements(tem, mem_address(*memref_loc));
      loc = &mem_address(*memref_loc);
      if (removed_and) loc = &rtx_op(*loc, 0);
    }
    rtx a = mem_address(tem);
    if (ind_levels && (code_of(a) == REG ||
                       (code_of(a) == PLUS && code_of(rtx_op(a, 0)) == REG && code_of(rtx_op(a, 1)) == CONST_INT)))
      return 0;
    push_reload(tem, nullptr, loc, nullptr, GENERAL_REGS, mode_of(tem), VOID, 0, 0, opnum, kind);
    return !removed_and;
  }

  // A valid base with an offset that was not accepted. Either the offset alone goes into an index
  // register, where two registers may form an address, or the whole sum is computed into one
  // register.
  if (code_of(ad) == PLUS && hard_reg_rtx_p(rtx_op(ad, 0)) && valid_base_regno(reg_number(rtx_op(ad, 0))) &&
      code_of(rtx_op(ad, 1)) == CONST_INT) {
    if (memref_loc) loc = unshare_memory_reference(memref_loc, removed_and);
    if (two_reg_address_ok) {
      *loc = ad = copy_rtx(ad);
      find_address_part_reloads(rtx_op(ad, 1), &rtx_op(ad, 1), INDEX_REGS, mode_of(ad), opnum, kind, ind_levels);
      return 0;
    }
    find_address_part_reloads(ad, loc, GENERAL_REGS, SI, opnum, kind, ind_levels);
    return !removed_and;
  }

  if (code_of(ad) == PLUS && code_of(rtx_op(ad, 1)) == CONST_INT && code_of(rtx_op(ad, 0)) == PLUS &&
      !valid_address_for_mode(mode, ad)) {
    rtx inner = rtx_op(ad, 0);
    int32_t c = int_value(rtx_op(ad, 1));
    // (frame + r) + 8 is regrouped as (frame + 8) + r. The first term can then be computed into
    // one register and r used as the index, where the original would need two additions.
    if (frame_register_rtx_p(rtx_op(inner, 0))) {
      *loc = ad = gen_rtx_fmt_ee(PLUS, mode_of(ad), rtx_add_constant(rtx_op(inner, 0), c), rtx_op(inner, 1));
      find_address_part_reloads(rtx_op(ad, 0), &rtx_op(ad, 0), GENERAL_REGS, mode_of(ad), opnum, kind, ind_levels);
      find_reloads_address_1(mode, rtx_op(ad, 1), 1, &rtx_op(ad, 1), opnum, kind, 0, insn);
      return 0;
    }
    // The mirror case, with the frame register as the second term.
    if (frame_register_rtx_p(rtx_op(inner, 1))) {
      *loc = ad = gen_rtx_fmt_ee(PLUS, mode_of(ad), rtx_op(inner, 0), rtx_add_constant(rtx_op(inner, 1), c));
      find_address_part_reloads(rtx_op(ad, 1), &rtx_op(ad, 1), GENERAL_REGS, mode_of(ad), opnum, kind, ind_levels);
      find_reloads_address_1(mode, rtx_op(ad, 0), 1, &rtx_op(ad, 0), opnum, kind, 0, insn);
      return 0;
    }
  }

  if (code_of(ad) == PLUS) {
    // Folding a pseudo's constant into the sum may give a valid address without a reload. The
    // result is used just if it is still valid after substitution.
    rtx tem = fold_equivalent_into_index_sum(ad);
    if (tem != ad && strict_valid_address_for_mode(mode, tem)) {
      address_equivalents_changed = 0;
      tem = substitute_reg_equivalents(tem, insn);
      if (!address_equivalents_changed || strict_valid_address_for_mode(mode, tem)) {
        *loc = tem;
        return 0;
      }
    }
  }

  // A constant that is no valid address is loaded whole into a register.
  if (constant_p(ad) && !strict_valid_address_for_mode(mode, ad)) {
    if (memref_loc && code_of(ad) == SYMBOL_REF && symbol_pool_p(ad))
      loc = unshare_memory_reference(memref_loc, removed_and);
    find_address_part_reloads(ad, loc, GENERAL_REGS, SI, opnum, kind, ind_levels);
    return !removed_and;
  }

  return find_reloads_address_1(mode, ad, 0, loc, opnum, kind, ind_levels, insn);
}

namespace {
// The SImode add pattern accepts the memory as its destination and first
// source.
bool add_pattern_takes_memory(rtx equiv) {
  // Without an SImode add pattern the answer is no. A missing predicate accepts anything.
  int icode = pattern_code(add_ops, SI);
  if (icode == CODE_FOR_nothing) return false;
  const operand_table_row *rows = insn_pattern_table[icode].operand_rows;
  auto accepts = [&](int k) { return !rows[k].predicate || rows[k].predicate(equiv, SI); };
  return accepts(0) && accepts(1);
}

// Reloads the register of an auto-increment address. Returns 1 when the whole increment expression
// is replaced by a reload register, and 0 when the register was fine or is just replaced inside
// it.
int reload_increment(rtx x, int context, rtx *loc, int opnum, reload_kind kind, int ind_levels,
                     rtx insn) {
  rtx x_orig = x;
  rtx reg = rtx_op(x, 0);
  if (code_of(reg) == REG) {
    int regno = reg_number(reg);
    // An increment has to change its register, and a pseudo that stands for a constant cannot be
    // changed.
    if (pseudo_regno_p(regno) && equiv_constant(regno)) report_internal_abort("reload.c", 5320, "find_reloads_address_1");
    if (memory_equivalent_required(regno)) {
      rtx tem = make_memory_location(reg, regno);
      if (equiv_address(regno) || !rtx_equal_p(tem, equiv_mem(regno))) {
        find_address_reloads(mode_of(tem), &tem, mem_address(tem), &mem_address(tem), opnum, kind, ind_levels, insn);
        x = gen_rtx_fmt_e(code_of(x), mode_of(x), tem);
      }
    }
    int r = renumbered(regno) >= 0 ? renumbered(regno) : regno;
    if (!hard_regno_p(r) || !valid_for_context(r, context)) {
      rtx equiv = code_of(rtx_op(x, 0)) == MEM ? rtx_op(x, 0) : equiv_mem(regno);
      int reload;
      int value = 0;
      // If the register lives in memory that an add insn cannot update directly, the pointer is
      // loaded, incremented by the insn itself and stored back, as one reload with input and
      // output.
      if (insn && code_of(insn) == INSN && equiv && pred_memory(equiv, mode_of(equiv)) &&
          !add_pattern_takes_memory(equiv)) {
        loc = &rtx_op(x_orig, 0);
        rtx inner = rtx_op(x, 0);
        reload = push_reload(inner, inner, loc, loc, context_class(context), mode_of(inner), mode_of(inner), 0, 0,
                             opnum, RELOAD_OTHER);
      } else {
        reload = push_reload(x, nullptr, loc, nullptr, context_class(context), mode_of(x), mode_of(x), 0, 0, opnum,
                             kind);
        // Here the increment is left to the reload insns: the record gets the step size, taken
        // from the pattern as it stood with the original register.
        reload_table[reload].increment = find_increment_amount(insn_pattern(reload_insn), rtx_op(x_orig, 0));
        value = 1;
      }
      note_auto_inc_reload(reload_insn, reg_number(rtx_op(x_orig, 0)), reload);
      return value;
    }
    return 0;
  }
  if (code_of(reg) == MEM) {
    find_address_reloads(mode_of(x), &rtx_op(x, 0), mem_address(reg), &mem_address(reg), opnum, kind, ind_levels,
                         insn);
    int reload =
        push_reload(x, nullptr, loc, nullptr, context_class(context), mode_of(x), VOID, 0, 0, opnum, kind);
    reload_table[reload].increment = find_increment_amount(insn_pattern(reload_insn), rtx_op(x, 0));
    return 1;
  }
  return 0;
}

// Handles an address register changed by a PLUS or MINUS. The base occurs twice, in op 0 and in
// the modifier, and both must end up as the same register.
void reload_modify(machine_mode mode, rtx x, int opnum, int ind_levels, rtx insn) {
  rtx modifier = rtx_op(x, 1);
  if (code_of(modifier) != PLUS && code_of(modifier) != MINUS) return;
  if (rtx_op(modifier, 0) != rtx_op(x, 0)) report_internal_abort("reload.c", 5240, "find_reloads_address_1");
  rtx step = rtx_op(modifier, 1);
  // The step is reloaded as an index if its register cannot be one.
  if (code_of(step) == REG && !valid_index_regno(reg_number(step)))
    find_reloads_address_1(mode, step, 1, &rtx_op(modifier, 1), opnum, RELOAD_OTHER, 0, insn);
  rtx reg = rtx_op(modifier, 0);
  if (code_of(reg) != REG) report_internal_abort("reload.c", 5250, "find_reloads_address_1");
  int regno = reg_number(reg);
  if (pseudo_regno_p(regno) && equiv_constant(regno)) report_internal_abort("reload.c", 5255, "find_reloads_address_1");
  if (equiv_memory(regno) && (equiv_address(regno) || moved_elimination_count)) {
    rtx tem = make_memory_location(reg, regno);
    if (equiv_address(regno) || !rtx_equal_p(tem, equiv_mem(regno))) {
      find_address_reloads(mode_of(tem), nullptr, mem_address(tem), &mem_address(tem), opnum, RELOAD_OTHER,
                           ind_levels, insn);
      // The base is in memory: it is loaded and stored back through one register, with one slot
      // recorded as the input and the other as the output, so that both occurrences are replaced.
      push_reload(tem, tem, &rtx_op(x, 0), &rtx_op(modifier, 0), GENERAL_REGS, mode_of(x), mode_of(x), 0, 0, opnum,
                  RELOAD_OTHER);
      return;
    }
  }
  if (!valid_base_regno(regno))
    push_reload(rtx_op(modifier, 0), rtx_op(x, 0), &rtx_op(modifier, 0), &rtx_op(x, 0), GENERAL_REGS, mode_of(x),
                mode_of(x), 0, 0, opnum, RELOAD_OTHER);
}
}  // namespace

// Reloads the parts of an address, or a part by itself. context is 1 where x must serve as an
// index and 0 for a base; mode is that of the memory access. Returns nonzero when x as a whole is
// replaced by a register.
int find_reloads_address_1(machine_mode mode, rtx x, int context, rtx *loc, int opnum, reload_kind kind,
                           int ind_levels, rtx insn) {
  rtx_code code = code_of(x);
  switch (code) {
    case PLUS: {
      rtx orig0 = rtx_op(x, 0), orig1 = rtx_op(x, 1);
      rtx op0 = orig0, op1 = orig1;
      // SUBREGs are looked through to decide the roles of the two terms; the original operands are
      // what is passed on, so the reloads see the SUBREG.
      if (code_of(op0) == SUBREG) {
        op0 = subreg_inner(op0);
        if (hard_reg_rtx_p(op0))
          op0 = gen_rtx_REG(word_mode, reg_number(op0) + subreg_regno_offset(reg_number(op0), mode_of(op0),
                                                                             subreg_byte(orig0), mode_of(orig0)));
      }
      if (code_of(op1) == SUBREG) {
        op1 = subreg_inner(op1);
        if (hard_reg_rtx_p(op1))
          op1 = gen_rtx_REG(mode_of(op1), reg_number(op1) + subreg_regno_offset(reg_number(op1), mode_of(op1),
                                                                                subreg_byte(orig1), mode_of(orig1)));
      }
      rtx_code c0 = code_of(op0), c1 = code_of(op1);
      auto scaled = [](rtx_code c) { return c == MULT || c == SIGN_EXTEND || c == TRUNCATE || c == ZERO_EXTEND; };
      auto address_constant = [](rtx_code c) { return c == CONST_INT || c == CONST || c == SYMBOL_REF || c == LABEL_REF; };
      auto sub = [&](rtx op, int ctx, int which) {
        find_reloads_address_1(mode, op, ctx, &rtx_op(x, which), opnum, kind, ind_levels, insn);
      };
      // A scaled term can stand just in the index position, so the other term has to be the base.
      // Memory is given the base position here, as it must be loaded anyway.
      if (scaled(c0) || c1 == MEM) {
        sub(orig0, 1, 0);
        sub(orig1, 0, 1);
      } else if (scaled(c1) || c0 == MEM) {
        sub(orig0, 0, 0);
        sub(orig1, 1, 1);
      } else if (address_constant(c0)) {
        // The constant stays in the insn as the displacement, and the other term becomes the base.
        sub(orig1, 0, 1);
      } else if (address_constant(c1)) {
        sub(orig0, 0, 0);
      } else if (c0 == REG && c1 == REG) {
        int r0 = reg_number(op0), r1 = reg_number(op1);
        // Two registers are fine if they suit base and index in one order or the other.
        if ((valid_index_regno(r0) && valid_base_regno(r1)) || (valid_index_regno(r1) && valid_base_regno(r0))) return 0;
        // Otherwise one register should be kept if possible. With both terms in register 7, each
        // can be a base but not an index, so the second stays as the base and the first is
        // reloaded as an index. When neither fits, both are reloaded.
        if (valid_base_regno(r1)) {
          sub(orig0, 1, 0);
        } else if (valid_base_regno(r0)) {
          sub(orig1, 1, 1);
        } else if (valid_index_regno(r1)) {
          sub(orig0, 0, 0);
        } else if (valid_index_regno(r0)) {
          sub(orig1, 0, 1);
        } else {
          sub(orig0, 1, 0);
          sub(orig1, 0, 1);
        }
      } else if (c0 == REG) {
        sub(orig0, 1, 0);
        sub(orig1, 0, 1);
      } else if (c1 == REG) {
        sub(orig1, 1, 1);
        sub(orig0, 0, 0);
      }
      // A sum is mended through its terms, so it is not itself replaced.
      return 0;
    }
    case POST_MODIFY:
    case PRE_MODIFY:
      reload_modify(mode, x, opnum, ind_levels, insn);
      return 0;
    case POST_INC:
    case POST_DEC:
    case PRE_INC:
    case PRE_DEC:
      return reload_increment(x, context, loc, opnum, kind, ind_levels, insn);
    case MEM:
      // The inner address is made valid first; then the loaded value replaces the MEM in the slot.
      find_address_reloads(mode_of(x), loc, mem_address(x), &mem_address(x), opnum, inner_address_kind(kind),
                           ind_levels, insn);
      push_reload(*loc, nullptr, loc, nullptr, context_class(context), mode_of(x), VOID, 0, 0, opnum, kind);
      return 1;
    case REG: {
      int regno = reg_number(x);
      // The register position needs a register, so the constant equivalent is loaded into one.
      if (rtx c = equiv_constant(regno)) {
        find_address_part_reloads(c, loc, context_class(context), mode_of(x), opnum, kind, ind_levels);
        return 1;
      }
      if (memory_equivalent_required(regno)) {
        rtx tem = make_memory_location(x, regno);
        if (equiv_address(regno) || !rtx_equal_p(tem, equiv_mem(regno))) {
          x = tem;
          find_address_reloads(mode_of(x), &x, mem_address(x), &mem_address(x), opnum, inner_address_kind(kind),
                               ind_levels, insn);
        }
      }
      if (renumbered(regno) >= 0) regno = renumbered(regno);
      // After allocation the number must be a hard register of the right sort. One that the insn
      // clobbers is copied, as in find_address_reloads.
      if (!hard_regno_p(regno) || !valid_for_context(regno, context) ||
          regno_clobbered_in_insn_p(regno, insn, mode_of(x), 0)) {
        push_reload(x, nullptr, loc, nullptr, context_class(context), mode_of(x), VOID, 0, 0, opnum, kind);
        return 1;
      }
      return 0;
    }
    case SUBREG: {
      rtx inner = subreg_inner(x);
      if (code_of(inner) != REG) break;
      int regno = reg_number(inner);
      if (hard_regno_p(regno)) {
        if (!valid_for_context(subreg_regno(x), context)) {
          push_reload(x, nullptr, loc, nullptr, context_class(context), mode_of(x), VOID, 0, 0, opnum, kind);
          return 1;
        }
      } else {
        int cls = context_class(context);
        // If the class has too few registers for the whole inner pseudo, just the part is
        // reloaded, from the pseudo's memory if it has one.
        if (class_size[cls] < reload_reg_count(cls, mode_of(inner))) {
          x = reload_subreg_as_memory(x, 0, opnum, kind, ind_levels, insn);
          push_reload(x, nullptr, loc, nullptr, cls, mode_of(x), VOID, 0, 0, opnum, kind);
          return 1;
        }
      }
      break;
    }
    default:
      break;
  }
  const char *format = rtx_format(code);
  // Other codes, such as a scaled index, pass their context on to their operands, so the register
  // in a MULT is still judged as an index.
  for (int i = rtx_length(code) - 1; i >= 0; i--)
    if (format[i] == 'e' && rtx_op(x, i))
      find_reloads_address_1(mode, rtx_op(x, i), context, &rtx_op(x, i), opnum, kind, ind_levels, insn);
  return 0;
}

// ---------------------------------------------------------------------
// Operand constraint matching.

bool alternative_allows_memory_constant(const char *constraint, int alternative) {
  while (alternative > 0) {
    // Skips up to and over the comma, one alternative per turn: in "r,m" alternative 1 starts at
    // the m. The scan after it stops at '#', whose letters do not count.
    while (*constraint && *constraint++ != ',') {}
    alternative--;
  }
  for (char c; (c = *constraint++) && c != ',' && c != '#';)
    if (c == 'm' || c == 'o') return true;
  return false;
}

// Rewrites an operand so that pseudos without registers become constants or memory, reloads the
// addresses that appear, and returns the new operand. address_reloaded, if given, receives the
// result of the address reload.
rtx find_reloads_toplev(rtx x, int opnum, reload_kind kind, int ind_levels, int is_set_destination, rtx insn,
                        int *address_reloaded) {
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    // A destination must stay a place that can be stored to, so it is not replaced by a constant.
    if (equiv_constant(regno) && !is_set_destination) return equiv_constant(regno);
    if (memory_equivalent_required(regno)) {
      rtx mem = make_memory_location(x, regno);
      if (equiv_address(regno) || !rtx_equal_p(mem, equiv_mem(regno))) {
        if (record_replacements && recog_operands.operand[opnum] != x) emit_marker_use(x, insn);
        x = mem;
        int r = find_address_reloads(mode_of(x), &x, mem_address(x), &mem_address(x), opnum, kind, ind_levels, insn);
        if (address_reloaded) *address_reloaded = r;
      }
    }
    return x;
  }
  if (code == MEM) {
    rtx tem = x;
    int r = find_address_reloads(mode_of(x), &tem, mem_address(x), &mem_address(x), opnum, kind, ind_levels, insn);
    if (address_reloaded) *address_reloaded = r;
    return tem;
  }
  if (code == SUBREG && code_of(subreg_inner(x)) == REG) {
    rtx inner = subreg_inner(x);
    int regno = reg_number(inner);
    // The part of a constant is worked out here, so that no register is needed for the whole:
    // first the low part, then a full word, then narrower pieces.
    rtx c = spilled_pseudo_p(inner) ? equiv_constant(regno) : nullptr;
    rtx tem;
    if (c && subreg_lowpart_p(x) && (tem = gen_lowpart_common(mode_of(x), c))) return tem;
    if (c && mode_bitsize(mode_of(x)) == 32 &&
        (tem = operand_subword(c, subreg_byte(x) / 4, false, mode_of(inner)))) {
      tem = gen_lowpart_common(mode_of(x), tem);
      if (!tem) report_internal_abort("reload.c", 4630, "find_reloads_toplev");
      return tem;
    }
    // The piece at byte 1 is reached by shifting 8 bits: 0x1234 gives 0x12. Shifts are held to 31,
    // since the constant has 32 bits. Negative values go through their complement to keep the
    // sign: -256 has complement 255, which shifts to 0 and gives -1.
    if (c && code_of(c) == CONST_INT && mode_size(mode_of(x)) < mode_size(mode_of(inner))) {
      int shift = subreg_byte(x) * 8;
      if (shift > 31) shift = 31;
      int32_t v = int_value(c);
      return gen_rtx_CONST_INT(VOID, v < 0 ? ~(~v >> shift) : v >> shift);
    }
    // A part narrower than a word of a double-word constant: the piece of
    // the word that holds it.
    if (c && code_of(c) != CONST_INT && mode_size(mode_of(x)) < 4 && mode_size(mode_of(inner)) > 4 &&
        subreg_byte(x) % 4 + mode_size(mode_of(x)) <= 4) {
      // For 2 bytes at byte 6 of an 8-byte constant this takes word 1 and shifts by 6 % 4 * 8 = 16
      // bits. The condition above keeps the piece within one word.
      rtx word = operand_subword(c, subreg_byte(x) / 4, false, mode_of(inner));
      if (word && code_of(word) == CONST_INT)
        return gen_int_for_mode(int32_t(uint32_t(int_value(word)) >> (subreg_byte(x) % 4 * 8)), mode_of(x));
    }
    if (c && mode_of(c) == VOID) report_internal_abort("reload.c", 4660, "find_reloads_toplev");
    // The part has to be read as memory when the pseudo's address is invalid for this mode, cannot
    // take an offset, or may have moved.
    if (pseudo_regno_p(regno) &&
        (equiv_address(regno) ||
         (equiv_mem(regno) && (!strict_valid_address_for_mode(mode_of(x), mem_address(equiv_mem(regno))) ||
                               !offsettable_mem_strict(equiv_mem(regno)) || moved_elimination_count))))
      x = reload_subreg_as_memory(x, 1, opnum, kind, ind_levels, insn);
  }
  bool copied = false;
  const char *format = rtx_format(code_of(x));
  for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
    if (format[i] != 'e' || !rtx_op(x, i)) continue;
    rtx part = find_reloads_toplev(rtx_op(x, i), opnum, kind, ind_levels, is_set_destination, insn, address_reloaded);
    // The first new part that is not a constant makes a shallow copy, so that the insn's own
    // expression is not changed. Constants are written in place.
    if (part != rtx_op(x, i) && !constant_p(part) && !copied) {
      x = shallow_copy_rtx(x);
      copied = true;
    }
    rtx_op(x, i) = part;
  }
  return x;
}

// Tries to let the single output reload use the register of an input reload, or else a register
// that dies in the insn. It runs after the operands' reloads are pushed, and find_reloads skips it
// when the chosen alternative has an earlyclobber.
void combine_reloads() {
  int output = -1;
  for (int i = 0; i < reload_count; i++)
    if (reload_table[i].reload_out) {
      // With two outputs the lifetimes are not sorted out here, so nothing is combined.
      if (output >= 0) return;
      output = i;
    }
  if (output < 0) return;
  reload_record &out = reload_table[output];
  if (reload_optional_p(out) || out.reload_in || is_earlyclobber_operand(out.reload_out)) return;
  // Reloads for the output's address are alive between the insn and the store, just when the
  // joined register would hold the result.
  for (int i = 0; i < reload_count; i++)
    if ((reload_table[i].kind == RELOAD_FOR_OUTPUT_ADDRESS || reload_table[i].kind == RELOAD_FOR_OUTADDR_ADDRESS) &&
        reload_table[i].opnum == out.opnum)
      return;
  rtx out_slot = secondary_memory_slot_by_operand[out.out_mode][out.opnum];
  for (int i = 0; i < reload_count; i++) {
    reload_record &in = reload_table[i];
    if (!in.reload_in || reload_optional_p(in) || reload_no_combine_p(in)) continue;
    if (in.kind == RELOAD_FOR_OUTPUT_ADDRESS || in.kind == RELOAD_FOR_OUTADDR_ADDRESS || in.kind == RELOAD_OTHER) continue;
    // The joined register has to hold both values, so both must need the same number of registers.
    if (reload_reg_count(in.reg_class, in.in_mode) != reload_reg_count(out.reg_class, out.out_mode)) continue;
    if (in.increment || in.reload_reg_rtx) continue;
    rtx in_slot = secondary_memory_slot_by_operand[out.out_mode][in.opnum];
    if (in_slot && out_slot && !rtx_equal_p(in_slot, out_slot)) continue;
    if (in.reg_class != out.reg_class) continue;
    // Storing the result must not disturb the input, nor the input be part of the output's
    // address; the same value on both sides is no conflict.
    if (!values_match(in.reload_in, out.reload_out) &&
        (reg_overlap_mentioned_for_reload_p(out.reload_out, in.reload_in) ||
         (code_of(in.reload_in) == REG && reg_overlap_mentioned_for_reload_p(in.reload_in, out.reload_out))))
      continue;
    if (subreg_needs_inner_reload(in.reload_in, in.in_mode)) continue;
    if (in.kind != RELOAD_FOR_INPUT && in.kind != RELOAD_FOR_OUTPUT) continue;
    // The input record becomes the joint one. The output record stays in the table, empty, so that
    // reload numbers do not shift, and its replacements move over.
    in.reload_out = out.reload_out;
    in.reload_out_reg = out.reload_out_reg;
    in.out_mode = out.out_mode;
    out.reload_out = nullptr;
    in.kind = RELOAD_OTHER;
    if (out.secondary_out_reload != -1) {
      in.secondary_out_reload = out.secondary_out_reload;
      in.secondary_out_icode = out.secondary_out_icode;
    }
    if (out_slot) {
      secondary_memory_slot_by_operand[out.out_mode][in.opnum] = out_slot;
      secondary_slot_rows_used |= uint64_t(1) << out.out_mode;
    }
    if (reg_class_contains(out.reg_class, in.reg_class)) in.reg_class = out.reg_class;
    move_replacements(i, output);
    return;
  }
  // No input reload would do. A hard register whose value dies in this insn may take the output
  // instead, since its input is used up by the time the result is written.
  int icode = insn_icode(reload_insn);
  if (icode < 0) return;
  const insn_table_row &row = insn_pattern_table[icode];
  // If an operand other than the first is written too, it might be given the same register, so
  // this is left alone. An insn with no code, such as an asm, has returned above.
  for (int k = 1; k < row.n_operands; k++)
    if (row.operand_rows[k].constraint[0] == '=' || row.operand_rows[k].constraint[0] == '+') return;
  for (rtx note = insn_reg_notes(reload_insn); note; note = note_next(note)) {
    rtx dead = note_datum(note);
    if (note_kind(note) != REG_DEAD || !hard_reg_rtx_p(dead)) continue;
    int regno = reg_number(dead);
    if (reg_overlap_mentioned_for_reload_p(dead, out.reload_out) || !hard_reg_mode_valid_p(regno, out.out_mode) ||
        !in_class(out.reg_class, regno) || nregs(regno, out.out_mode) > nregs(regno, mode_of(dead)) ||
        hard_reg_is_fixed[regno])
      continue;
    // The copy out goes through a secondary register, and perhaps a further one. A register of
    // their classes is passed over, so that it stays available for them.
    int s = out.secondary_out_reload;
    if (s != -1 && (in_class(reload_table[s].reg_class, regno) ||
                    (reload_table[s].secondary_out_reload != -1 &&
                     in_class(reload_table[reload_table[s].secondary_out_reload].reg_class, regno))))
      continue;
    out.reload_reg_rtx = gen_rtx_REG(out.out_mode, regno);
    return;
  }
}

namespace {
// The values are indices into the two tables below and into nothing else; a change of order has to
// be made there too.
enum operand_access { ACCESS_READ, ACCESS_WRITE, ACCESS_READ_WRITE };

// The kinds of the reloads of an operand and of its address, by access.
constexpr reload_kind operand_kind_of[] = {RELOAD_FOR_INPUT, RELOAD_FOR_OUTPUT, RELOAD_OTHER};
constexpr reload_kind address_kind_of[] = {RELOAD_FOR_INPUT_ADDRESS, RELOAD_FOR_OUTPUT_ADDRESS, RELOAD_OTHER};

// What a constraint string says before any alternative is chosen: how its
// operand is accessed and, in order, its commutative marks (-1) and the
// operands it must match.  The strings of the insn patterns are read
// again for every insn, so their readings are kept by address (an asm
// statement's strings live in the collected heap and are read afresh).
struct constraint_reading {
  // The address of the string is the key of the cache, so two equal strings at different addresses
  // are read separately.
  const char *text;
  operand_access access;
  int count;  // of events, or -1 when there are more than are kept
  int events[16];
};

// Reads the string once from start to end, through all alternatives. For "%0" the access is a read
// and the events are -1 and 0.
constraint_reading read_constraint(const char *text) {
  constraint_reading c = {text, ACCESS_READ, 0, {}};
  for (const char *p = text; char ch = *p++;) {
    if (ch == '=') {
      c.access = ACCESS_WRITE;
    } else if (ch == '+') {
      c.access = ACCESS_READ_WRITE;
    } else if (ch == '%' || (ch >= '0' && ch <= '9')) {
      int event = -1;
      if (ch != '%') {
        const char *end;
        // An operand number may have several digits, so the scan goes on from where the number
        // ended.
        event = constraint_operand_number(p - 1, &end);
        p = end;
      }
      // Once the 16 places are used up, count becomes -1 and stays there, and the caller reads the
      // string itself.
      if (c.count >= 0 && c.count < 16)
        c.events[c.count++] = event;
      else
        c.count = -1;
    }
  }
  return c;
}

const constraint_reading &pattern_constraint_reading(const char *text) {
  static constraint_reading kept[1024];
  // The top 10 bits of the product choose one of the 1024 entries. A second string that falls on
  // the same entry overwrites it, so the reference should be used before the next call.
  constraint_reading &c = kept[(uint64_t(reinterpret_cast<uintptr_t>(text)) * 0x9e3779b97f4a7c15u) >> 54];
  if (c.text != text) c = read_constraint(text);
  return c;
}

// The data of one alternative for one operand.  An alternative is an
// array of these, of which only the insn's operands are read (and the
// first four, or the insn's operands when there are more, cleared and
// copied).
struct alternative_operand {
  // reg_class is the union of the classes the alternative's letters name. matches is the operand
  // it must equal, or -1. win means that the operand fits as it is, match_win that it fits through
  // its match, and offmemok that memory would do once its address is reloaded.
  int reg_class;
  int matches;
  bool win;
  bool match_win;
  bool offmemok;
  bool earlyclobber;
};

// Clearing and copying the first count records of an array that holds
// one per operand: up to four records (most insns) the size is fixed, so
// that the compiler writes the stores out instead of calling the library;
// the records past count are never read.
template <class T>
inline void clear_operand_records(T *records, int count) {
  // Up to four records are written even if count is smaller, so the array must have room for at
  // least four.
  if (count <= 4)
    std::memset(static_cast<void *>(records), 0, 4 * sizeof *records);
  else
    std::memset(static_cast<void *>(records), 0, size_t(count) * sizeof *records);
}

template <class T>
inline void copy_operand_records(T *to, const T *from, int count) {
  if (count <= 4)
    std::memcpy(static_cast<void *>(to), from, 4 * sizeof *to);
  else
    std::memcpy(static_cast<void *>(to), from, size_t(count) * sizeof *to);
}

void replace_insn_by_use_of_zero(rtx insn) {
  // An asm that cannot be satisfied becomes an insn without effect, so that compilation goes on
  // after the error. The code is reset because the pattern is a new one, and the reloads collected
  // so far no longer apply.
  insn_pattern(insn) = gen_rtx_fmt_e(USE, VOID, const_int_0);
  insn_icode(insn) = -1;
  reload_count = 0;
}

bool no_regs_constant_p(rtx op, int reg_class) {
  // Such a constant has to come from the constant pool. HIGH is left out, because half an address
  // has no place in memory.
  return constant_p(op) && code_of(op) != HIGH && ix86_preferred_reload_class(op, reg_class) == NO_REGS;
}
}  // namespace

// Whether the first scan of find_reloads leaves operand x as it is and
// emits nothing for it when the operand needs no reload: a hard register,
// a pseudo without equivalences (not spilled when optimising, where a
// spilled or memory operand gets marker insns), a memory reference at a
// valid hard base register plus a constant, or a push or pop through a
// valid hard base register (neither when optimising), or an operand the
// scan does not look into (a constant, an operator).  The address of a
// push or pop is no valid address of its own: find_address_reloads hands
// it to reload_increment, which leaves a valid hard base register alone.
static bool operand_left_alone(rtx x, const char *constraint) {
  // An address operand may be rewritten by the scan, so it does not count as left alone.
  if (constraint[0] == 'p') return false;
  switch (code_of(x)) {
    case REG: {
      int regno = reg_number(x);
      if (hard_regno_p(regno)) return true;
      return !equiv_constant(regno) && !memory_equivalent_required(regno) && !(opt_level && spilled_pseudo_p(x));
    }
    case MEM: {
      if (opt_level) return false;
      rtx a = mem_address(x);
      if (code_of(a) == REG) return hard_regno_p(reg_number(a));
      if ((code_of(a) == PRE_DEC || code_of(a) == POST_INC) && code_of(rtx_op(a, 0)) == REG) {
        int regno = reg_number(rtx_op(a, 0));
        return hard_regno_p(regno) && valid_base_regno(regno) && !memory_equivalent_required(regno);
      }
      return code_of(a) == PLUS && code_of(rtx_op(a, 0)) == REG && hard_regno_p(reg_number(rtx_op(a, 0))) &&
             code_of(rtx_op(a, 1)) == CONST_INT && strict_valid_address_for_mode(mode_of(x), a);
    }
    case SUBREG:
    case PLUS:
    case LABEL_REF:
      return false;
    default:
      return rtx_class_of(x) != '1';
  }
}

// Whether the hard register reg (moved on by offset words) and the
// registers after it that a value of the mode takes are all in the class:
// hard_reg_fits_class, with the class test read from the class sets here,
// for the constraint matching below that asks it for every register
// operand of every alternative.
static inline bool register_fits_class(rtx reg, int reg_class, int offset, machine_mode mode) {
  int regno = reg_number(reg);
  if (!hard_regno_p(regno)) return false;
  regno += offset;
  return range_in_class(reg_class, regno, hard_regno_nregs(regno, mode));
}

// Finds the reloads of one insn. With replace zero the needs are just counted, and the result is 1
// if an operand would be replaced; with replace nonzero the new operands are written to the insn
// and the slots are recorded for subst_reloads. In order: reset, read the constraints, reload
// addresses, choose an alternative, push the operands' reloads, then merge and reclassify them.
int find_reloads(rtx insn, int replace, int ind_levels, int live_known, const int16_t *reg_filter) {
  recog_operand_data &r = recog_operands;
  rtx pattern = insn_pattern(insn);
  rtx set = insn_single_set(insn);
  reload_reg_filter = reg_filter;
  reload_insn = insn;
  hard_regs_live_known = live_known;
  record_replacements = replace;
  reload_count = replacement_count = earlyclobber_count = 0;
  reload_redo_needed = 1;
  bool no_output_reloads = code_of(insn) == JUMP_INSN || code_of(insn) == CALL_INSN;
  // Takes the lowest set bit, clears that row and removes the bit: for binary 1010 rows 1 and 3
  // are cleared and the mask ends at 0.
  for (; secondary_slot_rows_used; secondary_slot_rows_used &= secondary_slot_rows_used - 1) {
    rtx *row = secondary_memory_slot_by_operand[__builtin_ctzll(secondary_slot_rows_used)];
    std::fill(row, row + 30, nullptr);
  }
  int result = 0;

  // A copy between two hard registers whose move cost is 2 needs no reload. This return leaves
  // reload_redo_needed at 1.
  if (code_of(pattern) == SET && hard_reg_rtx_p(set_dest(pattern)) && hard_reg_rtx_p(set_src(pattern)) &&
      ix86_register_move_cost(mode_of(set_src(pattern)), hard_reg_class(reg_number(set_src(pattern))),
                              hard_reg_class(reg_number(set_dest(pattern)))) == 2)
    return 0;

  extract_insn(insn);
  int n = r.n_operands, n_alternatives = r.n_alternatives;
  if (n == 0 || n_alternatives == 0) return 0;
  reload_operand_count = n;
  int icode = insn_icode(insn);
  // An insn without a pattern code is an asm, whose errors are reported to the user instead of
  // aborting.
  reload_insn_is_asm = icode < 0;

  machine_mode operand_mode[max_recog_operands];
  const char *constraints[max_recog_operands];
  rtx substed[max_recog_operands];
  operand_access access[max_recog_operands];
  reload_kind operand_kind[max_recog_operands], address_kind[max_recog_operands];
  int address_reloaded[max_recog_operands];
  int preferred[max_recog_operands];
  bool pref_or_nothing[max_recog_operands];
  // Both indices of operands_match are operand numbers: only the first n
  // entries of its first n rows are read, and at least those cleared.
  unsigned char operands_match[max_recog_operands][max_recog_operands];
  if (n <= 4)
    for (int m = 0; m < 4; m++) std::memset(operands_match[m], 0, 4);
  else
    clear_operand_records(operands_match, n);
  int commutative = -1;

  // constraints[] is a set of cursors that move on by one alternative at a time, so they have to
  // be set back to the starts for the second run with swapped operands. r.constraint keeps the
  // full strings.
  auto copy_constraints = [&] {
    if (n <= 4)
      std::memcpy(constraints, r.constraint, 4 * sizeof *constraints);
    else
      std::memcpy(constraints, r.constraint, size_t(n) * sizeof *constraints);
  };
  copy_constraints();
  for (int i = 0; i < n; i++) operand_mode[i] = machine_mode(r.operand_mode[i]);

  for (int i = 0; i < n; i++) {
    substed[i] = r.operand[i];
    // Written out at both uses: it runs for every mark of every insn.
    auto one_mark = [&](int m) __attribute__((always_inline)) {
      if (m < 0) {
        // '%' says that the operand may change places with the next one, so the last operand
        // cannot have it.
        if (i == n - 1) report_internal_abort("reload.c", 2640, "find_reloads");
        commutative = i;
        return;
      }
      if (m == i || m >= n) report_internal_abort("reload.c", 2650, "find_reloads");
      operands_match[m][i] = static_cast<unsigned char>(operands_match_p(r.operand[m], r.operand[i]));
      // The comparison is also made for the swapped order. With operands 1 and 2 commutative and
      // operand 1 marked to match 0, operand 2 is compared with 0 as well.
      if (commutative >= 0) {
        if (m == commutative || m == commutative + 1) {
          int other = m + (m == commutative ? 1 : -1);
          operands_match[other][i] = static_cast<unsigned char>(operands_match_p(r.operand[other], r.operand[i]));
        }
        if (i == commutative || i == commutative + 1) {
          int other = i + (i == commutative ? 1 : -1);
          operands_match[m][other] = static_cast<unsigned char>(operands_match_p(r.operand[m], r.operand[other]));
        }
      }
    };
    constraint_reading local;
    const constraint_reading *reading = &local;
    if (reload_insn_is_asm)
      local = read_constraint(r.constraint[i]);
    else
      reading = &pattern_constraint_reading(r.constraint[i]);
    access[i] = reading->access;
    if (reading->count >= 0) {
      for (int e = 0; e < reading->count; e++) one_mark(reading->events[e]);
    } else {
      // More marks than a reading keeps: they are read as they come.
      for (const char *p = r.constraint[i]; char ch = *p++;) {
        if (ch == '%') {
          one_mark(-1);
        } else if (ch >= '0' && ch <= '9') {
          const char *end;
          int m = constraint_operand_number(p - 1, &end);
          p = end;
          one_mark(m);
        }
      }
    }
  }

  // Addresses are dealt with before the alternatives, because letters such as 'o' and '<' depend
  // on whether an address was reloaded. operand and substed are kept in step here.
  for (int i = 0; i < n; i++) {
    rtx_code code = code_of(r.operand[i]);
    address_reloaded[i] = 0;
    operand_kind[i] = operand_kind_of[access[i]];
    address_kind[i] = address_kind_of[access[i]];
    bool set_destination = set && &set_dest(set) == r.operand_loc[i];
    if (r.constraint[i][0] == 0) {
    } else if (r.constraint[i][0] == 'p') {
      find_address_reloads(VOID, nullptr, r.operand[i], r.operand_loc[i], i, operand_kind[i], ind_levels, insn);
      rtx now = *r.operand_loc[i];
      // The address sum has shrunk to a single object, so the insn is no longer the arithmetic
      // pattern it was recognised as. Its code is reset and the whole search starts again.
      if ((rtx_class_of(now) == 'o' || code_of(now) == SUBREG) && (code == MULT || code == PLUS)) {
        insn_icode(insn) = -1;
        int again = find_reloads(insn, replace, ind_levels, live_known, reg_filter);
        reload_redo_needed = 1;
        return again;
      }
      r.operand[i] = substed[i] = now;
    } else if (code == MEM) {
      address_reloaded[i] = find_address_reloads(mode_of(r.operand[i]), r.operand_loc[i], mem_address(r.operand[i]),
                                                 &mem_address(r.operand[i]), i, address_kind[i], ind_levels, insn);
      r.operand[i] = substed[i] = *r.operand_loc[i];
    } else if (code == SUBREG) {
      rtx reg = subreg_inner(r.operand[i]);
      rtx op = find_reloads_toplev(r.operand[i], i, address_kind[i], ind_levels, set_destination, insn,
                                   &address_reloaded[i]);
      // The register is no longer mentioned in the insn, so a USE with a REG_EQUAL note to its
      // memory records the access.
      if (replace && code_of(op) == MEM && code_of(reg) == REG && mode_size(mode_of(reg)) >= mode_size(mode_of(op))) {
        rtx use = emit_insn_before(gen_rtx_fmt_e(USE, VOID, reg), insn);
        insn_reg_notes(use) = cached_expr_list_node(REG_EQUAL, equiv_memory(reg_number(reg)), nullptr);
      }
      r.operand[i] = substed[i] = op;
    } else if (code == PLUS || rtx_class(code) == '1') {
      r.operand[i] = substed[i] =
          find_reloads_toplev(r.operand[i], i, address_kind[i], ind_levels, 0, insn, &address_reloaded[i]);
    } else if (code == REG) {
      int regno = reg_number(r.operand[i]);
      if (equiv_constant(regno) && !set_destination) {
        // The constant has no mode, so the mode is taken from the register before that is
        // replaced.
        if (operand_mode[i] == VOID) operand_mode[i] = mode_of(r.operand[i]);
        r.operand[i] = substed[i] = equiv_constant(regno);
      }
      if (memory_equivalent_required(regno))
        r.operand[i] = substed[i] =
            find_reloads_toplev(r.operand[i], i, address_kind[i], ind_levels, 0, insn, &address_reloaded[i]);
    }
    bool pseudo = pseudo_reg_rtx_p(r.operand[i]);
    preferred[i] = pseudo ? pseudo_preferred_class(reg_number(r.operand[i])) : NO_REGS;
    pref_or_nothing[i] = pseudo && pseudo_alternate_class(reg_number(r.operand[i])) == NO_REGS;
  }

  // In a plain move, both sides should favour the same class, or the copy would cross register
  // files.
  if (set && n >= 2 && r.operand[0] == set_dest(set) && r.operand[1] == set_src(set)) {
    preferred[0] = preferred[1] = class_union_within[preferred[0]][preferred[1]];
    pref_or_nothing[0] = pref_or_nothing[1] = pref_or_nothing[0] || pref_or_nothing[1];
  }

  // best keeps this value when every alternative is bad or scores no lower, which is tested after
  // the loop.
  const int worst = max_recog_operands * 2 + 600;
  int best = worst;
  bool swapped = false;
  alternative_operand goal[max_recog_operands], alt[max_recog_operands];
  clear_operand_records(goal, n);
  clear_operand_records(alt, n);
  int goal_number = 0;
  bool goal_swapped = false, goal_earlyclobber = false;
  bool done = false;

  // Runs once over the alternatives, and a second time with the commutative pair exchanged unless
  // a perfect fit was found.
  for (;;) {
    for (int a = 0; a < n_alternatives && !done; a++) {
      int losers = 0, reject = 0;
      bool bad = false, this_earlyclobber = false;
      for (int i = 0; i < n; i++) {
        const char *p = constraints[i];
        bool win = false, did_match = false, badop = true, winreg = false, force_reload = false;
        bool offmemok = false, constmemok = false, earlyclobber = false;
        rtx operand = r.operand[i];
        int offset = 0;
        // A unary operator around the operand belongs to the pattern; the constraint is about what
        // is inside it.
        if (rtx_class_of(operand) == '1' && *p) operand = rtx_op(operand, 0);
        while (code_of(operand) == SUBREG) {
          rtx inner = subreg_inner(operand);
          if (hard_reg_rtx_p(inner))
            offset += subreg_regno_offset(reg_number(inner), mode_of(inner), subreg_byte(operand), mode_of(operand));
          operand = inner;
          // A constant or a sum under a SUBREG, or memory or a pseudo narrower than the operand's
          // mode, cannot be used as it is, whatever the letters allow.
          if (constant_p(operand) || code_of(operand) == PLUS ||
              ((code_of(operand) == MEM || pseudo_reg_rtx_p(operand)) && mode_bitsize(mode_of(operand)) < 128 &&
               mode_size(operand_mode[i]) > mode_size(mode_of(operand))))
            force_reload = true;
        }
        alt[i].reg_class = NO_REGS;
        alt[i].win = alt[i].match_win = alt[i].offmemok = alt[i].earlyclobber = false;
        alt[i].matches = -1;
        // An empty alternative accepts any operand.
        if (*p == 0 || *p == ',') {
          win = true;
          badop = false;
        }
        for (char c; *p && (c = *p++) != ',';) {
          switch (c) {
            case '=': case '+': case '*':
              break;
            case '%':
              if (i != n - 1) commutative = i;
              break;
            case '?':
              // '?' costs as much as one operand that needs a reload, since a loser counts 6
              // below.
              reject += 6;
              break;
            case '!':
              // '!' makes the alternative a last resort. It still wins if it needs no reload at
              // all, because reject is not looked at then.
              reject = 600;
              break;
            case '#':
              while (*p && *p != ',') p++;
              break;
            case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
              const char *end;
              int m = constraint_operand_number(p - 1, &end);
              p = end;
              alt[i].matches = m;
              // Exchanges the two commutative operand numbers: with commutative 1, 1 becomes 2 and
              // 2 becomes 1; others are kept.
              auto exchanged = [&](int k) { return k == commutative || k == commutative + 1 ? 2 * commutative + 1 - k : k; };
              bool match = swapped && (m != commutative || i != commutative + 1)
                               ? operands_match[exchanged(m)][exchanged(i)]
                               : operands_match[m][i];
              if (match) {
                // The other operand would have just its address reloaded and would stay in memory,
                // so there is no register for this one to share.
                if (alt[m].offmemok && code_of(r.operand[m]) == MEM && alt[m].reg_class == NO_REGS && !alt[m].win)
                  bad = true;
                // The match holds as far as the other operand fits; if that one is reloaded, this
                // one goes with it.
                did_match = alt[m].win;
              } else {
                // The operands differ, so the other one cannot stay as it is either: it counts as
                // a loser and needs a class to be reloaded into. The loser is taken back if one
                // register of the insn can hold both.
                if (alt[m].win) losers++;
                alt[m].win = false;
                if (alt[m].reg_class == NO_REGS) bad = true;
                if (find_in_out_register(r.operand[i], r.operand[m], r.operand_loc[i], r.operand_loc[m], operand_mode[i],
                                         operand_mode[m], alt[m].reg_class, -1, alt[m].earlyclobber))
                  losers--;
              }
              badop = false;
              alt[i].reg_class = alt[m].reg_class;
              // A second operand that has to match the same one cannot share its reload, as one
              // register would need two input values.
              if (!did_match || force_reload)
                for (int j = 0; j < i; j++)
                  if (alt[j].matches == alt[i].matches) badop = true;
              break;
            }
            case 'p':
              alt[i].reg_class = GENERAL_REGS;
              win = true;
              badop = false;
              break;
            case 'm':
              if (force_reload) break;
              // A constant does not win here but is not bad, as it can be put in memory.
              if (code_of(operand) == MEM || spilled_pseudo_p(operand)) win = true;
              if (constant_p(operand) && code_of(operand) != HIGH) badop = false;
              constmemok = true;
              break;
            case '<':
              // If the address was reloaded, its auto-change is gone and the letter no longer
              // fits.
              if (code_of(operand) == MEM && !address_reloaded[i] &&
                  (code_of(mem_address(operand)) == PRE_DEC || code_of(mem_address(operand)) == POST_DEC))
                win = true;
              break;
            case '>':
              if (code_of(operand) == MEM && !address_reloaded[i] &&
                  (code_of(mem_address(operand)) == PRE_INC || code_of(mem_address(operand)) == POST_INC))
                win = true;
              break;
            case 'V':
              if (force_reload) break;
              if (code_of(operand) == MEM &&
                  !(ind_levels ? offsettable_mem_strict(operand) : offsettable_mem_nonstrict(operand)) &&
                  !(code_of(mem_address(operand)) == REG &&
                    (ind_levels == 0 || equiv_address(reg_number(mem_address(operand))))))
                win = true;
              break;
            case 'o':
              if (force_reload) break;
              // Memory with a reloaded address has a plain register as its base, so an offset can
              // be added.
              if ((code_of(operand) == MEM &&
                   ((ind_levels ? offsettable_mem_strict(operand) : offsettable_mem_nonstrict(operand)) ||
                    address_reloaded[i])) ||
                  (spilled_pseudo_p(operand) &&
                   ((equiv_mem(reg_number(operand)) && offsettable_mem_strict(equiv_mem(reg_number(operand)))) ||
                    equiv_address(reg_number(operand)))))
                win = true;
              if ((constant_p(operand) && code_of(operand) != HIGH) || code_of(operand) == MEM) badop = false;
              constmemok = offmemok = true;
              break;
            case '&':
              earlyclobber = this_earlyclobber = true;
              break;
            case 'E': case 'F':
              if (code_of(operand) == CONST_DOUBLE) win = true;
              break;
            case 'G':
              if (code_of(operand) == CONST_DOUBLE && classify_387_constant(operand)) win = true;
              break;
            case 'H':
              if (code_of(operand) == CONST_DOUBLE && classify_sse_constant(operand)) win = true;
              break;
            case 's':
              // 's' is 'i' without plain integers, so after leaving those out it falls into the
              // next case.
              if (code_of(operand) == CONST_INT || (code_of(operand) == CONST_DOUBLE && mode_of(operand) == VOID)) break;
              [[fallthrough]];
            case 'i':
              // With position-independent code a symbolic constant is accepted just as a valid PIC
              // displacement.
              if (constant_p(operand) && (!pic_level || !(code_of(operand) == SYMBOL_REF || code_of(operand) == LABEL_REF ||
                                                          (code_of(operand) == CONST && mentions_symbolic_reference_p(operand))) ||
                                          valid_pic_displacement_p(operand)))
                win = true;
              break;
            case 'n':
              if (code_of(operand) == CONST_INT || (code_of(operand) == CONST_DOUBLE && mode_of(operand) == VOID)) win = true;
              break;
            case 'I': case 'J': case 'K': case 'L': case 'M': case 'N': case 'O': case 'P':
              if (code_of(operand) == CONST_INT && const_int_constraint_ok(int_value(operand), c)) win = true;
              break;
            case 'X':
              win = true;
              break;
            case 'g':
              // 'g' accepts memory, constants and pseudos without registers, then goes on as 'r'
              // to allow a general register too.
              if (!force_reload && code_of(operand) != PLUS && code_of(operand) != SCRATCH &&
                  (!constant_p(operand) || !pic_level ||
                   !(code_of(operand) == SYMBOL_REF || code_of(operand) == LABEL_REF ||
                     (code_of(operand) == CONST && mentions_symbolic_reference_p(operand))) ||
                   valid_pic_displacement_p(operand)) &&
                  (code_of(operand) != REG || spilled_pseudo_p(operand)))
                win = true;
              [[fallthrough]];
            case 'r':
              c = 'r';
              [[fallthrough]];
            default: {
              int letter_class = c == 'r' ? GENERAL_REGS : constraint_letter_class(c);
              // Letters that name no class may still be immediate ranges; others are ignored.
              if (letter_class == NO_REGS) {
                if (c == 'e' && sign_extended_imm32_p(operand)) win = true;
                if (c == 'Z' && zero_extended_imm32_p(operand)) win = true;
                break;
              }
              // Letters add up, so an operand reloaded for this alternative may go in a class that
              // covers them all, and the register test below uses the union so far.
              alt[i].reg_class = class_union_within[alt[i].reg_class][letter_class];
              if (mode_of(operand) == BLK) break;
              winreg = true;
              if (code_of(operand) == REG && register_fits_class(operand, alt[i].reg_class, offset, mode_of(r.operand[i])))
                win = true;
              break;
            }
          }
        }
        // The cursor now stands at the start of this operand's next alternative.
        constraints[i] = p;
        if (winreg && alt[i].reg_class != NO_REGS) badop = false;
        alt[i].earlyclobber = earlyclobber;
        if (win && !force_reload) {
          alt[i].win = true;
        } else if (did_match && !force_reload) {
          alt[i].match_win = true;
        } else {
          bool const_to_mem = false;
          alt[i].offmemok = offmemok;
          losers++;
          if (badop) bad = true;
          // A register that does not fit and has no class to be reloaded into and no operand to
          // match makes the alternative impossible.
          if (code_of(operand) == REG && alt[i].reg_class == NO_REGS && alt[i].matches < 0) bad = true;
          if (no_regs_constant_p(operand, alt[i].reg_class) && operand_mode[i] != VOID) {
            const_to_mem = true;
            // Loading from the pool into a register is a second step, so it counts twice; where
            // memory is accepted, one is enough.
            if (alt[i].reg_class != NO_REGS) losers++;
          }
          // The value cannot be loaded into that class, or, in the next test, the insn is a jump
          // or call after which no output could be stored.
          if (!constant_p(operand) && alt[i].reg_class != NO_REGS &&
              ix86_preferred_reload_class(operand, alt[i].reg_class) == NO_REGS)
            bad = true;
          else if (code_of(operand) != SCRATCH && access[i] != ACCESS_READ && no_output_reloads &&
                   !lookup_reg_note(insn, REG_UNUSED, operand))
            bad = true;
          // Reloading something other than a pseudo counts 2 more, since a pseudo without register
          // would have to be moved in some form anyway; an output adds 1.
          if (!pseudo_reg_rtx_p(operand) && code_of(operand) != SCRATCH && !(const_to_mem && constmemok)) reject += 2;
          if (operand_kind[i] != RELOAD_FOR_INPUT && code_of(operand) != SCRATCH) reject++;
        }
        // The operand's register class preference matters where a reload is coming. If its
        // preferred class lies inside the alternative's, the class is narrowed to it; if not, the
        // alternative pays 2, or 4 when no other class was acceptable to the pseudo.
        if (!win && !did_match && alt[i].reg_class != NO_REGS && mode_size(operand_mode[i]) <= 4 &&
            class_size[preferred[i]] > 1 && !reg_class_contains(alt[i].reg_class, preferred[i])) {
          if (reg_class_contains(preferred[i], alt[i].reg_class))
            alt[i].reg_class = preferred[i];
          else
            reject += 2 + 2 * pref_or_nothing[i];
        }
      }

      // (An operand is earlyclobber in this alternative only when it has a '&' in it.)
      for (int i = 0; i < n && this_earlyclobber; i++) {
        // An earlyclobber output is written before the inputs are used up, so it must not share a
        // register with an input or with a memory address.
        if (!alt[i].earlyclobber || !(alt[i].win || alt[i].match_win)) continue;
        decomposition early = decompose(r.operand[i]);
        if (access[i] == ACCESS_READ) report_internal_abort("reload.c", 3420, "find_reloads");
        if (alt[i].reg_class == NO_REGS) {
          alt[i].earlyclobber = false;
          if (reload_insn_is_asm)
            error_at_asm_insn(insn, "`&' constraint used with no register class");
          else
            report_internal_abort("reload.c", 3430, "find_reloads");
        }
        int j;
        for (j = 0; j < n; j++) {
          // Operands to check are inputs and memory, except the one tied to this output with an
          // equal value.
          if (!((code_of(r.operand[j]) == MEM || access[j] != ACCESS_WRITE) && j != i && *r.constraint[j] &&
                !(alt[j].matches == i && rtx_equal_p(r.operand[i], r.operand[j])) &&
                !immune_p(r.operand[j], r.operand[i], early)))
            continue;
          // If the output's class has a single register, the output cannot go elsewhere, so the
          // input in its way is reloaded instead. Otherwise the output is, along with operands
          // that match it.
          if (class_size[alt[i].reg_class] == 1 && (code_of(r.operand[j]) == REG || code_of(r.operand[j]) == SUBREG)) {
            losers++;
            alt[j].win = alt[j].match_win = false;
          } else {
            break;
          }
        }
        if (j != n) {
          losers++;
          alt[i].win = false;
          alt[j].match_win = false;
          for (int k = 0; k < n; k++)
            if (alt[k].matches == i && alt[k].match_win) {
              alt[k].win = alt[k].match_win = false;
              losers++;
            }
        }
      }

      // Nothing needs a reload, so no other alternative can be better and the search ends.
      // Operands are put back in their first order; goal_swapped does the exchange later if it is
      // needed.
      if (losers == 0) {
        if (commutative >= 0) {
          r.operand[commutative] = substed[commutative];
          r.operand[commutative + 1] = substed[commutative + 1];
        }
        copy_operand_records(goal, alt, n);
        goal_number = a;
        goal_swapped = swapped;
        goal_earlyclobber = this_earlyclobber;
        best = 0;
        done = true;
        break;
      }
      // A reload weighs 6 against the small penalties: two losers and a reject of 3 give 15. On
      // equal scores the earlier alternative is kept.
      int score = losers * 6 + reject;
      if (!bad && best > score) {
        copy_operand_records(goal, alt, n);
        goal_swapped = swapped;
        best = score;
        goal_number = a;
        goal_earlyclobber = this_earlyclobber;
      }
    }
    if (done || commutative < 0) break;
    swapped = !swapped;
    // Duplicates of the two operands elsewhere in the insn must show the same exchange while the
    // alternatives are tested.
    auto place_dups = [&] {
      for (int d = 0; d < r.n_dups; d++)
        if (r.dup_num[d] == commutative || r.dup_num[d] == commutative + 1) *r.dup_loc[d] = r.operand[r.dup_num[d]];
    };
    if (swapped) {
      r.operand[commutative] = substed[commutative + 1];
      r.operand[commutative + 1] = substed[commutative];
      place_dups();
      // The preferences belong to the operands, not to the positions, so they are exchanged too.
      std::swap(preferred[commutative], preferred[commutative + 1]);
      std::swap(pref_or_nothing[commutative], pref_or_nothing[commutative + 1]);
      copy_constraints();
      continue;
    }
    // After the second run the insn is set back to its first order, whichever run won.
    r.operand[commutative] = substed[commutative];
    r.operand[commutative + 1] = substed[commutative + 1];
    place_dups();
    break;
  }

  if (best == worst) {
    if (!reload_insn_is_asm) fatal_insn_dump("unable to generate reloads for:", insn, "reload.c", 3530, "find_reloads");
    error_at_asm_insn(insn, "inconsistent operand constraints in an `asm'");
    replace_insn_by_use_of_zero(insn);
    return 0;
  }

  int matched[max_recog_operands];
  if (n <= 4)
    std::fill(matched, matched + 4, -1);
  else
    std::fill(matched, matched + n, -1);
  // Which operand each is matched by is read before its own win takes in
  // its match.
  for (int i = 0; i < n; i++) {
    // An operand that does not win but has to match makes its partner the one that carries the
    // reload; matched[] points back from there.
    if (!goal[i].win && goal[i].matches >= 0) matched[goal[i].matches] = i;
    goal[i].win = goal[i].win || goal[i].match_win;
  }

  // The exchange is made for good in the insn itself, and address reloads pushed earlier change
  // their operand numbers to follow.
  if (goal_swapped) {
    int c = commutative;
    std::swap(substed[c], substed[c + 1]);
    std::swap(r.operand[c], r.operand[c + 1]);
    std::swap(*r.operand_loc[c], *r.operand_loc[c + 1]);
    for (int i = 0; i < reload_count; i++) {
      if (reload_table[i].opnum == c)
        reload_table[i].opnum = c + 1;
      else if (reload_table[i].opnum == c + 1)
        reload_table[i].opnum = c;
    }
  }

  int operand_reload[max_recog_operands];
  for (int i = 0; i < n; i++) {
    operand_reload[i] = -1;
    // The register of an earlyclobber output must differ from those of the inputs, so the reload
    // gets a kind that is alive throughout the insn: RELOAD_FOR_INSN if the result is unused, else
    // RELOAD_OTHER.
    if (goal[i].earlyclobber && operand_kind[i] != RELOAD_OTHER)
      operand_kind[i] = lookup_reg_note(insn, REG_UNUSED, r.operand[i]) ? RELOAD_FOR_INSN : RELOAD_OTHER;
  }

  // Constants that the chosen class cannot hold become pool memory now, before the reloads are
  // pushed. If the alternative accepts memory, the operand is settled by that.
  for (int i = 0; i < n; i++)
    if (!goal[i].win && no_regs_constant_p(r.operand[i], goal[i].reg_class) && operand_mode[i] != VOID) {
      r.operand[i] = substed[i] = find_reloads_toplev(place_constant_in_pool(operand_mode[i], r.operand[i]), i,
                                                      address_kind[i], ind_levels, 0, insn, nullptr);
      if (alternative_allows_memory_constant(r.constraint[i], goal_number)) goal[i].win = true;
    }

  if (goal_earlyclobber)
    for (int i = 0; i < n; i++)
      if (goal[i].earlyclobber) earlyclobber_list[earlyclobber_count++] = r.operand[i];

  for (int i = 0; i < n; i++) {
    // Read only for the reloads pushed below (most operands win as they are).
    auto strict_low = [&] { return icode < 0 ? 0 : int(insn_pattern_table[icode].operand_rows[i].strict_low); };
    bool reads = access[i] != ACCESS_WRITE, writes = access[i] != ACCESS_READ;
    if (!goal[i].win) {
      // An operand that has to match is reloaded with its partner, from the partner's turn in this
      // loop.
      if (goal[i].matches >= 0) continue;
      int m = matched[i];
      // The memory can stay, and just its address is loaded into a register. The reload is an
      // input even for an operand that is written, so its inner address reloads move to the input
      // stages as well.
      if (m == -1 && goal[i].offmemok && code_of(r.operand[i]) == MEM) {
        rtx address = mem_address(r.operand[i]);
        operand_reload[i] = push_reload(address, nullptr, &mem_address(r.operand[i]), nullptr, GENERAL_REGS,
                                        mode_of(address), VOID, 0, 0, i, RELOAD_FOR_INPUT);
        reload_table[operand_reload[i]].increment = int(mode_size(mode_of(r.operand[i])));
        if (access[i] == ACCESS_WRITE)
          for (int j = 0; j < reload_count; j++) {
            if (reload_table[j].opnum != i) continue;
            if (reload_table[j].kind == RELOAD_FOR_OUTPUT_ADDRESS)
              reload_table[j].kind = RELOAD_FOR_INPUT_ADDRESS;
            else if (reload_table[j].kind == RELOAD_FOR_OUTADDR_ADDRESS)
              reload_table[j].kind = RELOAD_FOR_INPADDR_ADDRESS;
          }
      } else if (m == -1) {
        operand_reload[i] = push_reload(reads ? r.operand[i] : nullptr, writes ? r.operand[i] : nullptr,
                                        reads ? r.operand_loc[i] : nullptr, writes ? r.operand_loc[i] : nullptr,
                                        goal[i].reg_class, reads ? operand_mode[i] : VOID,
                                        writes ? operand_mode[i] : VOID, strict_low(), 0, i, operand_kind[i]);
      } else if (access[i] == ACCESS_READ && access[m] == ACCESS_WRITE) {
        operand_reload[i] = push_reload(r.operand[i], r.operand[m], r.operand_loc[i], r.operand_loc[m],
                                        goal[i].reg_class, operand_mode[i], operand_mode[m], 0, 0, i, RELOAD_OTHER);
        operand_reload[m] = last_output_reload;
      } else if (access[i] == ACCESS_WRITE && access[m] == ACCESS_READ) {
        operand_reload[m] = push_reload(r.operand[m], r.operand[i], r.operand_loc[m], r.operand_loc[i],
                                        goal[i].reg_class, operand_mode[m], operand_mode[i], 0, 0, i, RELOAD_OTHER);
        operand_reload[i] = last_output_reload;
      } else if (!reload_insn_is_asm) {
        report_internal_abort("reload.c", 3700, "find_reloads");
      } else {
        error_at_asm_insn(insn, "inconsistent operand constraints in an `asm'");
        replace_insn_by_use_of_zero(insn);
        return 0;
      }
    } else if (matched[i] < 0 && goal[i].matches < 0 && opt_level) {
      rtx operand = r.operand[i];
      while (code_of(operand) == SUBREG) operand = subreg_inner(operand);
      if ((code_of(operand) == MEM || pseudo_reg_rtx_p(operand)) &&
          (goal[i].reg_class != NO_REGS || access[i] == ACCESS_WRITE) &&
          (access[i] == ACCESS_READ || (!no_output_reloads && !reload_insn_is_asm))) {
        operand_reload[i] = push_reload(reads ? r.operand[i] : nullptr, writes ? r.operand[i] : nullptr,
                                        reads ? r.operand_loc[i] : nullptr, writes ? r.operand_loc[i] : nullptr,
                                        goal[i].reg_class, reads ? operand_mode[i] : VOID,
                                        writes ? operand_mode[i] : VOID, strict_low(), 1, i, operand_kind[i]);
      } else if (replace && (code_of(operand) == MEM || spilled_pseudo_p(operand))) {
        operand = *r.operand_loc[i];
        while (code_of(operand) == SUBREG) operand = subreg_inner(operand);
        if (code_of(operand) == REG) {
          if (reads) emit_marker_use(operand, insn);
          if (writes) emit_insn_after(gen_rtx_fmt_e(CLOBBER, VOID, operand), insn);
        }
      }
    } else if (goal[i].matches >= 0 && goal[goal[i].matches].win && access[i] == ACCESS_READ &&
               access[goal[i].matches] == ACCESS_WRITE && !no_output_reloads && opt_level) {
      int m = goal[i].matches;
      rtx operand = r.operand[i];
      while (code_of(operand) == SUBREG) operand = subreg_inner(operand);
      if ((code_of(operand) == MEM || pseudo_reg_rtx_p(operand)) && goal[m].reg_class != NO_REGS)
        operand_reload[i] = operand_reload[m] =
            push_reload(r.operand[m], r.operand[i], r.operand_loc[m], r.operand_loc[i], goal[m].reg_class,
                        operand_mode[m], operand_mode[i], 0, 1, m, RELOAD_OTHER);
    }
  }

  // When needs are being counted the insn is not written to, and the result tells the caller that
  // a replacement is waiting.
  for (int i = 0; i < n; i++) {
    if (replace) {
      rtx substitution = substed[i];
      *r.operand_loc[i] = substitution;
      if (code_of(insn) != JUMP_INSN && code_of(substitution) == LABEL_REF &&
          !lookup_reg_note(insn, REG_LABEL, label_ref_label(substitution)))
        insn_reg_notes(insn) =
            gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), label_ref_label(substitution), insn_reg_notes(insn));
    } else if (substed[i] != *r.operand_loc[i]) {
      result = 1;
    }
  }

  if (icode >= 0 && replace)
    for (int d = r.n_dups - 1; d >= 0; d--) {
      // A duplicate must show the same contents as its operand, so it gets the operand's reload
      // register too.
      int opno = r.dup_num[d];
      *r.dup_loc[d] = *r.operand_loc[opno];
      if (operand_reload[opno] >= 0)
        record_replacement(r.dup_loc[d], operand_reload[opno],
                           machine_mode(insn_pattern_table[icode].operand_rows[opno].operand_mode));
    }

  // (With no reload there is nothing to combine.)
  if (!goal_earlyclobber && reload_count > 0) combine_reloads();

  auto address_kind_p = [](reload_kind k) {
    return k == RELOAD_FOR_INPUT_ADDRESS || k == RELOAD_FOR_OUTPUT_ADDRESS || k == RELOAD_FOR_INPADDR_ADDRESS ||
           k == RELOAD_FOR_OUTADDR_ADDRESS;
  };
  // True when the operand stays in place or may do so, which means that the insn itself uses the
  // operand's address.
  auto operand_unreloaded = [&](int opnum) {
    return operand_reload[opnum] < 0 || reload_optional_p(reload_table[operand_reload[opnum]]);
  };
  // Two matched operands in the same memory have equal address reloads. One is enough: it takes
  // over the other's slots and becomes an operand address, as the insn uses it for both.
  for (int i = 0; i < reload_count; i++)
    for (int j = i + 1; j < reload_count; j++) {
      reload_record &a = reload_table[i], &b = reload_table[j];
      if (address_kind_p(a.kind) && address_kind_p(b.kind) && rtx_equal_p(a.reload_in, b.reload_in) &&
          operand_unreloaded(a.opnum) && operand_unreloaded(b.opnum) &&
          (goal[a.opnum].matches == b.opnum || goal[b.opnum].matches == a.opnum)) {
        move_replacements(i, j);
        a.kind = a.kind == RELOAD_FOR_INPADDR_ADDRESS || a.kind == RELOAD_FOR_OUTADDR_ADDRESS ? RELOAD_FOR_OPADDR_ADDR
                                                                                              : RELOAD_FOR_OPERAND_ADDRESS;
        b.reload_in = nullptr;
      }
    }

  for (int i = 0; i < reload_count; i++) {
    reload_record &rl = reload_table[i];
    // A secondary reload with the kind of the operand itself is moved to the operand's address
    // stage, where the helper register is needed.
    if (reload_secondary_p(rl) && rl.kind == operand_kind[rl.opnum]) rl.kind = address_kind[rl.opnum];
    // The operand remains in memory, so its address must last until the insn runs, not just until
    // a reload insn has read it. Secondary reloads of it must be done before, hence
    // RELOAD_FOR_OPADDR_ADDR.
    if (address_kind_p(rl.kind) && operand_unreloaded(rl.opnum)) {
      if ((rl.kind == RELOAD_FOR_INPUT_ADDRESS || rl.kind == RELOAD_FOR_INPADDR_ADDRESS) && rl.secondary_in_reload != -1) {
        int s = rl.secondary_in_reload;
        reload_table[s].kind = RELOAD_FOR_OPADDR_ADDR;
        if (s > 0 && reload_table[s].secondary_in_reload != -1)
          reload_table[reload_table[s].secondary_in_reload].kind = RELOAD_FOR_OPADDR_ADDR;
      }
      if ((rl.kind == RELOAD_FOR_OUTPUT_ADDRESS || rl.kind == RELOAD_FOR_OUTADDR_ADDRESS) && rl.secondary_out_reload != -1) {
        int s = rl.secondary_out_reload;
        reload_table[s].kind = RELOAD_FOR_OPADDR_ADDR;
        if (s > 0 && reload_table[s].secondary_out_reload != -1)
          reload_table[reload_table[s].secondary_out_reload].kind = RELOAD_FOR_OPADDR_ADDR;
      }
      rl.kind = rl.kind == RELOAD_FOR_INPADDR_ADDRESS || rl.kind == RELOAD_FOR_OUTADDR_ADDRESS ? RELOAD_FOR_OPADDR_ADDR
                                                                                             : RELOAD_FOR_OPERAND_ADDRESS;
    }
    // A reload of kind RELOAD_OTHER is loaded ahead of the others, so the address it reads through
    // must be ready earlier still.
    if ((rl.kind == RELOAD_FOR_INPUT_ADDRESS || rl.kind == RELOAD_FOR_INPADDR_ADDRESS) && operand_reload[rl.opnum] >= 0 &&
        reload_table[operand_reload[rl.opnum]].kind == RELOAD_OTHER)
      rl.kind = RELOAD_FOR_OTHER_ADDRESS;
    // From here on matched operands go under one number, that of the operand they match.
    if (goal[rl.opnum].matches >= 0) rl.opnum = goal[rl.opnum].matches;
  }

  if (reload_count > 0) {
    // The counters start at -2 so that a single reload of a kind leaves -1. Going down from the
    // last reload, the second one met stores its index and later ones overwrite it, so the result
    // is the lowest index, and just if there are two or more.
    int first_operand_address = -2;
    int first_input_address[max_recog_operands], first_output_address[max_recog_operands];
    for (int i = 0; i < n; i++) first_input_address[i] = first_output_address[i] = -2;
    bool need_change = false;
    for (int i = reload_count - 1; i >= 0; i--) {
      int *counter = nullptr;
      switch (reload_table[i].kind) {
        case RELOAD_FOR_OPERAND_ADDRESS: counter = &first_operand_address; break;
        case RELOAD_FOR_INPUT_ADDRESS: counter = &first_input_address[reload_table[i].opnum]; break;
        case RELOAD_FOR_OUTPUT_ADDRESS: counter = &first_output_address[reload_table[i].opnum]; break;
        default: break;
      }
      // need_change tells that some kind has several address reloads, which is when an inner
      // address register could be reused too early.
      if (counter && ++*counter >= 0) {
        *counter = i;
        need_change = true;
      }
    }
    if (need_change)
      for (int i = 0; i < reload_count; i++) {
        reload_record &rl = reload_table[i];
        int first;
        reload_kind kind;
        switch (rl.kind) {
          case RELOAD_FOR_OPADDR_ADDR: first = first_operand_address; kind = RELOAD_FOR_OPERAND_ADDRESS; break;
          case RELOAD_FOR_INPADDR_ADDRESS: first = first_input_address[rl.opnum]; kind = RELOAD_FOR_INPUT_ADDRESS; break;
          case RELOAD_FOR_OUTADDR_ADDRESS: first = first_output_address[rl.opnum]; kind = RELOAD_FOR_OUTPUT_ADDRESS; break;
          default: continue;
        }
        // Inner address registers are normally free again before the outer address is loaded. With
        // several outer reloads that fails for an inner one that comes after the first, so it
        // takes the outer kind and keeps its register longer.
        if (first < 0) continue;
        if (i > first) {
          rl.kind = kind;
          continue;
        }
        // An earlier inner reload gets the same treatment if a later outer reload still uses it,
        // either by number as its secondary or by mentioning its value.
        for (int j = reload_count - 1; j > first; j--)
          if (reload_table[j].kind == kind &&
              (reload_secondary_p(rl) ? reload_table[j].secondary_in_reload == i
                                      : rl.reload_in && reload_table[j].reload_in &&
                                            rtx_mentioned_in_p(rl.reload_in, reload_table[j].reload_in))) {
            rl.kind = kind;
            break;
          }
      }
  }

  // Equal inputs of the same address kind and class are loaded once. The second record is emptied,
  // its slots go to the first, and the lower operand number is kept.
  for (int i = 0; i < reload_count; i++) {
    reload_record &a = reload_table[i];
    if (!a.reload_in || a.reload_out ||
        (a.kind != RELOAD_FOR_OPERAND_ADDRESS && a.kind != RELOAD_FOR_OPADDR_ADDR && a.kind != RELOAD_FOR_OTHER_ADDRESS))
      continue;
    for (int j = 0; j < reload_count; j++) {
      reload_record &b = reload_table[j];
      if (i != j && b.reload_in && !b.reload_out && b.kind == a.kind && values_match(a.reload_in, b.reload_in) &&
          a.reg_class == b.reg_class && !reload_no_combine_p(a) && !reload_no_combine_p(b) &&
          a.reload_reg_rtx == b.reload_reg_rtx) {
        if (b.opnum < a.opnum) a.opnum = b.opnum;
        move_replacements(i, j);
        b.reload_in = nullptr;
      }
    }
  }

  for (int i = 0; i < reload_count; i++) {
    reload_record &rl = reload_table[i];
    // The register must hold both sides, so the wider mode counts; its register count in this
    // class is stored next to it for the allocation.
    rl.reg_mode = rl.in_mode == VOID || mode_size(rl.out_mode) > mode_size(rl.in_mode) ? rl.out_mode : rl.in_mode;
    rl.reg_count = reload_reg_count(rl.reg_class, rl.reg_mode);
  }

  for (int i = 0; i < reload_count; i++) {
    reload_record &rl = reload_table[i];
    // The input is the whole source of a move into a hard register, so it can be loaded straight
    // into that register if its class and mode allow.
    if (rl.kind == RELOAD_FOR_INPUT && code_of(insn_pattern(insn)) == SET && code_of(set_dest(insn_pattern(insn))) == REG &&
        set_src(insn_pattern(insn)) == rl.reload_in) {
      rtx dest = set_dest(insn_pattern(insn));
      int regno = reg_number(dest);
      if (hard_regno_p(regno) && in_class(rl.reg_class, regno) && hard_reg_mode_valid_p(regno, rl.reg_mode))
        rl.reload_reg_rtx = dest;
    }
  }
  // Zero promises that another call for the same insn would find nothing to do and change nothing,
  // so one sign of a change sets it again.
  reload_redo_needed = reload_count > 0 || result || goal_swapped || reload_insn_is_asm || r.n_dups > 0;
  for (int i = 0; i < n && !reload_redo_needed; i++)
    if (!operand_left_alone(*r.operand_loc[i], r.constraint[i])) reload_redo_needed = 1;
  return result;
}
