// Saving call-clobbered registers around calls.  When allocation puts a
// value that lives across calls into a call-clobbered hard register, the
// register is stored to a frame slot before each such call and loaded back
// before its next use, before the next jump or at the end of its block,
// whichever comes first.  Once per compilation the tables say in which mode
// each register is saved and by which insn pattern (a register that cannot
// be saved becomes call-fixed, so that allocation never needs to save it);
// per function each register that needs it gets a slot; the walk over the
// insn chain inserts the saves and restores, each with a chain record of
// its own marked as a caller-save insn.  Reload drives the per-function
// steps and removes the inserted insns before every new iteration.

#include "regalloc/caller-save.h"

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "expand/function.h"
#include "regalloc/global.h"
#include "regalloc/regclass.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"

namespace {

// Saving runs of 1 to max_save_run consecutive registers: only runs of one
// register ever get a save mode on this target.
constexpr int max_save_run = 4;

machine_mode save_mode_table[hard_reg_limit][max_save_run + 1];
rtx save_slot_table[hard_reg_limit][max_save_run + 1];
int save_insn_code[hard_reg_limit][NUM_MACHINE_MODES];
int restore_insn_code[hard_reg_limit][NUM_MACHINE_MODES];

// The walk: registers whose value is now in its slot, and the mode each
// register is saved in at the current call.
hard_reg_set saved_hard_set;
int saved_count;
machine_mode save_mode[hard_reg_limit];

constexpr int flags_regno = 17;
constexpr int fpsr_regno = 18;

void make_call_fixed(int regno) {
  hard_reg_is_call_fixed[regno] = 1;
  hard_reg_set_add(call_fixed_set, regno);
}

// The registers a value of the mode occupies from a hard register.
int regs_of(int regno, machine_mode mode) { return hard_regno_nregs(regno, mode); }

hard_reg_set span(int regno, machine_mode mode) { return hard_reg_range(regno, regs_of(regno, mode)); }

// Whether the two patterns, emitted as insns, are recognised and satisfy
// their constraints strictly; their insn codes then go to the tables.
bool recognised_pair(rtx save_pattern, rtx restore_pattern, int *save_code, int *restore_code) {
  rtx save = emit_insn(save_pattern);
  rtx restore = emit_insn(restore_pattern);
  *save_code = recognize_insn_cached(save);
  *restore_code = recognize_insn_cached(restore);
  if (*save_code < 0 || *restore_code < 0) return false;
  extract_insn(save);
  if (!check_operand_constraints(1)) return false;
  extract_insn(restore);
  return check_operand_constraints(1) != 0;
}

// The registers referenced by an expression: what an insn needs restored
// before it runs.  A store to a whole register is no reference.
void add_referenced(rtx x, hard_reg_set &refs) {
  rtx_code code = code_of(x);
  if (code == SET || code == CLOBBER) {
    if (code == SET) add_referenced(set_src(x), refs);
    x = set_dest(x);
    code = code_of(x);
    if (code == PC || code == REG || code == CC0) return;
    if (code == SUBREG && code_of(subreg_inner(x)) == REG &&
        (mode_size(mode_of(x)) >= mode_size(mode_of(subreg_inner(x))) || mode_size(mode_of(subreg_inner(x))) <= 4))
      return;
  }
  if (code == MEM || code == SUBREG) {
    add_referenced(rtx_op(x, 0), refs);
    return;
  }
  if (code == REG) {
    int regno = reg_number(x);
    if (hard_regno_p(regno)) {
      refs |= span(regno, mode_of(x));
      return;
    }
    int hard = pseudo_hard_reg_of(regno);
    if (hard >= 0) {
      refs |= span(hard, mode_of(x));
    } else if (pseudo_equiv_mem && pseudo_equiv_mem[regno]) {
      add_referenced(mem_address(pseudo_equiv_mem[regno]), refs);
    } else if (pseudo_equiv_address && pseudo_equiv_address[regno]) {
      add_referenced(pseudo_equiv_address[regno], refs);
    }
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (rtx_op(x, i)) add_referenced(rtx_op(x, i), refs);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) add_referenced(rtx_vec_elt(x, i, j), refs);
    }
  }
}

// The hard registers an insn's pattern stores, CLOBBERs included (for
// the call: what it sets itself is not saved).
void add_stored_hard_regs(rtx dest, rtx, void *data) {
  hard_reg_set &set = *static_cast<hard_reg_set *>(data);
  if (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG && hard_regno_p(reg_number(subreg_inner(dest)))) {
    set |= span(subreg_regno(dest), mode_of(dest));
  } else if (code_of(dest) == REG && hard_regno_p(reg_number(dest))) {
    set |= span(reg_number(dest), mode_of(dest));
  }
}

struct live_set_target {
  bitmap live;
};

// The hard registers a SET (not a CLOBBER) of the pattern stores: they
// are live after the insn, into an insn put after it.
void add_set_hard_regs(rtx dest, rtx setter, void *data) {
  if (code_of(setter) == CLOBBER) return;
  bitmap live = static_cast<live_set_target *>(data)->live;
  int regno;
  if (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG && hard_regno_p(reg_number(subreg_inner(dest))))
    regno = subreg_regno(dest);
  else if (code_of(dest) == REG && hard_regno_p(reg_number(dest)))
    regno = reg_number(dest);
  else
    return;
  for (int r = regno, end = regno + regs_of(regno, mode_of(dest)); r < end && r < hard_reg_limit; r++)
    bitmap_add_bit(live, r);
}

// Whether the registers regno .. regno + count - 1 are all in the set.
bool all_in(hard_reg_set set, int regno, int count) {
  return regno + count <= hard_reg_limit && hard_reg_subset_p(hard_reg_range(regno, count), set);
}

// The slot of count registers from regno, seen in the mode the register
// is saved in when that mode covers exactly those registers: a copy of its
// own for each insn, which elimination may then rewrite.
rtx slot_view(int regno, int count) {
  rtx slot = copy_rtx(save_slot_table[regno][count]);
  machine_mode mode = save_mode[regno];
  if (mode != VOID && mode != mode_of(slot) && count == regs_of(regno, mode)) {
    rtx view = offset_mem_address(slot, mode, 0, false, true);
    // A view no pattern stores and loads keeps the slot's own mode.
    if (save_insn_code[regno][mode] >= 0 && restore_insn_code[regno][mode] >= 0) return view;
  }
  return slot;
}

// Puts a save of regno (and of the registers after it that one slot
// covers) before the insn of the record; returns the count of further
// registers saved.
int insert_save(insn_chain_record *chain, int regno, hard_reg_set to_save) {
  if (!save_slot_table[regno][1]) report_internal_abort("caller-save.c", 724, "insert_save");
  int count = max_save_run;
  while (count > 1 && !(save_slot_table[regno][count] && all_in(to_save, regno, count))) count--;
  rtx slot = slot_view(regno, count);
  machine_mode mode = mode_of(slot);
  rtx pattern = gen_rtx_fmt_ee(SET, VOID, slot, gen_rtx_REG(mode, regno));
  insn_chain_record *made = insert_one_insn(chain, true, save_insn_code[regno][mode], pattern);
  for (int r = regno; r < regno + count; r++) {
    hard_reg_set_add(saved_hard_set, r);
    bitmap_add_bit(made->dies_or_set, r);
  }
  saved_count += count;
  return count - 1;
}

// Puts a restore of regno (and of at most maximum - 1 registers after it
// that are saved in the same slot) before or after the insn of the
// record; returns the count of further registers restored.
int insert_restore(insn_chain_record *chain, bool before, int regno, int maximum) {
  if (!save_slot_table[regno][1]) report_internal_abort("caller-save.c", 647, "insert_restore");
  int count = maximum;
  while (count > 1 && !(save_slot_table[regno][count] && all_in(saved_hard_set, regno, count))) count--;
  rtx slot = slot_view(regno, count);
  machine_mode mode = mode_of(slot);
  rtx pattern = gen_rtx_fmt_ee(SET, VOID, gen_rtx_REG(mode, regno), slot);
  insn_chain_record *made = insert_one_insn(chain, before, restore_insn_code[regno][mode], pattern);
  for (int r = regno; r < regno + count; r++) {
    hard_reg_set_remove(saved_hard_set, r);
    bitmap_add_bit(made->dies_or_set, r);
  }
  saved_count -= count;
  return count - 1;
}

// Restores every saved register, in ascending order.
void restore_all(insn_chain_record *chain, bool before) {
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_set_test(saved_hard_set, r)) r += insert_restore(chain, before, r, max_save_run);
}

// The save mode of a pseudo of the mode living from hard register regno.
machine_mode pseudo_save_mode(int regno, machine_mode mode) {
  if (regno == flags_regno || regno == fpsr_regno) return VOID;
  if (mode == VOID) return regs_of(regno, mode) == 1 ? register_widest_mode(regno, 1) : VOID;
  if ((mode == HI && !tune_mask_p(tune_partial_reg_stall)) || (mode == QI && regno > 3)) return SI;
  return mode;
}

// The saves before a call: every call-clobbered register live through it
// that it does not set itself and that is not saved already.
void save_at_call(insn_chain_record *chain) {
  hard_reg_set to_save = 0;
  for (int r = 0; r < hard_reg_limit; r++) {
    bool live = bitmap_test_bit(chain->live_through_set, r);
    if (live) hard_reg_set_add(to_save, r);
    save_mode[r] = live ? save_mode_table[r][1] : VOID;
  }
  bitmap_for_each_bit(chain->live_through_set, [&](int p) {
    if (hard_regno_p(p)) return;
    int hard = pseudo_hard_reg_of(p);
    if (hard < 0) report_internal_abort("caller-save.c", 434, "save_call_clobbered_regs");
    machine_mode mode = pseudo_mode(p);
    machine_mode wanted = pseudo_save_mode(hard, mode);
    if (mode_bitsize(wanted) > mode_bitsize(save_mode[hard])) save_mode[hard] = wanted;
    to_save |= span(hard, mode);
  });
  hard_reg_set call_sets = 0;
  walk_pattern_stores(insn_pattern(chain->insn), add_stored_hard_regs, &call_sets);
  to_save &= call_used_set & ~call_fixed_set & ~call_sets & ~saved_hard_set;
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_set_test(to_save, r)) r += insert_save(chain, r, to_save);
}

}  // namespace

void init_caller_save() {
  for (int r = 0; r < hard_reg_limit; r++) {
    for (int n = 1; n <= max_save_run; n++) save_mode_table[r][n] = VOID;
    if (!hard_reg_is_call_used[r] || hard_reg_is_call_fixed[r]) continue;
    if (r != flags_regno && r != fpsr_regno) save_mode_table[r][1] = register_widest_mode(r, 1);
    if (save_mode_table[r][1] == VOID) make_call_fixed(r);
  }

  int base = -1;
  for (int r = 0; r < hard_reg_limit && base < 0; r++)
    if (hard_reg_set_test(class_contents[GENERAL_REGS], r)) base = r;
  if (base < 0) report_internal_abort("caller-save.c", 160, "init_caller_save");

  // The address the patterns are tried with: the base register plus the
  // largest power-of-two offset that every save mode accepts.
  rtx base_reg = gen_rtx_REG(SI, base);
  rtx address = base_reg;
  for (int offset = 65536; offset > 0; offset /= 2) {
    rtx candidate = gen_rtx_fmt_ee(PLUS, SI, base_reg, gen_rtx_CONST_INT(VOID, offset));
    bool valid = true;
    for (int r = 0; r < hard_reg_limit && valid; r++)
      if (save_mode_table[r][1] != VOID && !strict_valid_address_for_mode(save_mode_table[r][1], candidate))
        valid = false;
    if (valid) {
      address = candidate;
      break;
    }
  }

  push_insn_sequence();
  for (int r = 0; r < hard_reg_limit; r++)
    for (int m = 0; m < NUM_MACHINE_MODES; m++) {
      machine_mode mode = machine_mode(m);
      save_insn_code[r][m] = restore_insn_code[r][m] = -1;
      if (mode == VOID || mode == BLK || !hard_reg_mode_valid_p(r, mode)) continue;
      rtx reg = gen_raw_REG(mode, r);
      rtx save = gen_rtx_fmt_ee(SET, VOID, gen_rtx_MEM(mode, address), reg);
      rtx restore = gen_rtx_fmt_ee(SET, VOID, reg, gen_rtx_MEM(mode, address));
      int save_code, restore_code;
      if (recognised_pair(save, restore, &save_code, &restore_code)) {
        save_insn_code[r][m] = save_code;
        restore_insn_code[r][m] = restore_code;
      }
    }
  pop_insn_sequence();

  // A mode no pattern saves is no save mode; a register left without one
  // cannot be saved at all.
  for (int r = 0; r < hard_reg_limit; r++)
    for (int n = 1; n <= max_save_run; n++) {
      machine_mode mode = save_mode_table[r][n];
      if (mode == VOID || save_insn_code[r][mode] >= 0) continue;
      save_mode_table[r][n] = VOID;
      if (n == 1) make_call_fixed(r);
    }
}

void clear_save_slots() {
  for (auto &row : save_slot_table)
    for (rtx &slot : row) slot = nullptr;
}

void allocate_save_slots() {
  hard_reg_set needed = 0;
  for (int p = first_pseudo_register; p < register_count_now(); p++) {
    int hard = pseudo_hard_reg_of(p);
    reg_info_record *info = reg_info_of(p);
    if (hard < 0 || !info || info->calls_across == 0) continue;
    needed |= span(hard, pseudo_mode(p)) & call_used_set;
  }
  for (int r = 0; r < hard_reg_limit; r++)
    for (int n = max_save_run; n >= 1; n--) {
      if (save_mode_table[r][n] == VOID || save_slot_table[r][1]) continue;
      if (!all_in(needed, r, n)) continue;
      bool free = true;
      for (int k = 0; k < n; k++)
        if (save_slot_table[r + k][1]) free = false;
      if (!free) continue;
      machine_mode mode = save_mode_table[r][n];
      rtx slot = allocate_frame_slot(mode, int32_t(mode_size(mode)), 0);
      set_mem_alias_set(slot, frame_alias_set());
      save_slot_table[r][n] = slot;
      for (int k = 0; k < n; k++) {
        rtx part = k == 0 && save_mode_table[r][1] == mode
                       ? slot
                       : offset_mem_address(slot, save_mode_table[r + k][1], 4 * k, false, true);
        set_mem_alias_set(part, frame_alias_set());
        save_slot_table[r + k][1] = part;
      }
    }
}

void save_call_clobbered_regs() {
  saved_hard_set = 0;
  saved_count = 0;
  for (machine_mode &mode : save_mode) mode = VOID;
  // The records put after an insn are passed over: next is taken first.
  for (insn_chain_record *chain = insn_chain_head, *next; chain; chain = next) {
    next = chain->next;
    if (chain->flags & CHAIN_CALLER_SAVE_INSN) report_internal_abort("caller-save.c", 369, "save_call_clobbered_regs");
    rtx insn = chain->insn;
    rtx_code code = code_of(insn);
    if (code == INSN || code == JUMP_INSN || code == CALL_INSN) {
      if (saved_count) {
        hard_reg_set wanted = saved_hard_set;
        if (code != JUMP_INSN) {
          hard_reg_set refs = 0;
          add_referenced(insn_pattern(insn), refs);
          wanted &= refs;
        }
        for (int r = 0; r < hard_reg_limit; r++)
          if (hard_reg_set_test(wanted, r)) r += insert_restore(chain, true, r, max_save_run);
      }
      if (code == CALL_INSN) save_at_call(chain);
    }
    // The saved registers get their values back before the block ends.
    if (saved_count && (!next || next->block > chain->block))
      restore_all(chain, code == JUMP_INSN);
  }
}

insn_chain_record *insert_one_insn(insn_chain_record *chain, bool before, int code, rtx pattern) {
  insn_chain_record *made = take_insn_chain_record();
  rtx insn = chain->insn;
  cfg_block *block = chain->block < basic_block_count ? basic_block_at(chain->block) : nullptr;
  bitmap_assign(made->live_through_set, chain->live_through_set);
  bitmap_make_empty(made->dies_or_set);
  if (before) {
    made->prev = chain->prev;
    made->next = chain;
    if (chain->prev)
      chain->prev->next = made;
    else
      insn_chain_head = made;
    chain->prev = made;
    made->insn = emit_insn_before(pattern, insn);
    // What dies in the insn is still live in the one before it.
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note)) {
      if (note_kind(note) != REG_DEAD) continue;
      rtx reg = note_datum(note);
      if (code_of(reg) != REG) report_internal_abort("caller-save.c", 824, "insert_one_insn");
      int regno = reg_number(reg);
      if (!hard_regno_p(regno)) regno = pseudo_hard_reg_of(regno);
      if (regno < 0) continue;
      for (int r = regno, end = regno + regs_of(regno, mode_of(reg)); r < end && r < hard_reg_limit; r++)
        bitmap_add_bit(made->live_through_set, r);
    }
    if (block && block->head == insn) block->head = made->insn;
  } else {
    made->prev = chain;
    made->next = chain->next;
    if (chain->next) chain->next->prev = made;
    chain->next = made;
    made->insn = emit_insn_after(pattern, insn);
    live_set_target target{made->live_through_set};
    walk_pattern_stores(insn_pattern(insn), add_set_hard_regs, &target);
    if (block && block->end == insn) block->end = made->insn;
  }
  made->block = chain->block;
  made->flags = CHAIN_CALLER_SAVE_INSN;
  insn_icode(made->insn) = code;
  return made;
}
