// Global allocation and the insn chain.  Global allocation is not built
// yet: nothing is allocated globally; the insn chain, the renaming of
// eliminated registers in the live sets and the dump of the dispositions
// are real.

#include "regalloc/global.h"

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/obstack.h"

insn_chain_record *insn_chain_head;
insn_chain_record *insn_chain_free_list;
hard_reg_set eliminable_set;

// Until global allocation is built, the pseudos that local allocation left
// without a register live in memory: reload runs with the global flag.
int global_alloc(FILE *) {
  if (!current_emit_status) return 0;
  rtx first = chain_first_insn();
  build_insn_chain(first);
  return reload(first, 1);
}
void retry_global_allocation(int, hard_reg_set) {}

void rename_eliminated_in_live_sets(int from, int to) {
  for (int b = 0; b < basic_block_count; b++) {
    bitmap live = basic_block_at(b)->live_at_start;
    if (!live || !bitmap_test_bit(live, from)) continue;
    bitmap_remove_bit(live, from);
    bitmap_add_bit(live, to);
  }
}

void dump_register_dispositions(FILE *stream) {
  std::fprintf(stream, ";; Register dispositions:\n");
  int shown = 0;
  for (int r = first_pseudo_register; r < register_count_now(); r++) {
    if (!pseudo_hard_reg || pseudo_hard_reg[r] < 0) continue;
    std::fprintf(stream, "%d in %d  ", r, pseudo_hard_reg[r]);
    if (++shown % 6 == 0) std::fprintf(stream, "\n");
  }
  std::fprintf(stream, "\n\n;; Hard regs used: ");
  for (int r = 0; r < hard_reg_limit; r++)
    if (hard_reg_ever_live[r]) std::fprintf(stream, " %d", r);
  std::fprintf(stream, "\n\n");
}

// ---------------------------------------------------------------------
// The insn chain.

insn_chain_record *take_insn_chain_record() {
  insn_chain_record *c = insn_chain_free_list;
  if (c) {
    insn_chain_free_list = c->next;
  } else {
    c = static_cast<insn_chain_record *>(obstack_alloc(&reload_arena, sizeof(insn_chain_record)));
    *c = insn_chain_record{};
    c->live_through_set = bitmap_init_head(
        static_cast<bitmap_head *>(obstack_alloc(&reload_arena, sizeof(bitmap_head))));
    c->dies_or_set = bitmap_init_head(
        static_cast<bitmap_head *>(obstack_alloc(&reload_arena, sizeof(bitmap_head))));
  }
  c->flags = 0;
  return c;
}

namespace {
struct chain_walk {
  bitmap live;
  insn_chain_record *record;
};

bool pseudo_allocated_p(int regno) { return pseudo_hard_reg && pseudo_hard_reg[regno] >= 0; }

// The first register and the count of registers a REG or SUBREG of a REG
// stands for; false for anything else.
bool register_span(rtx x, int *regno, int *count) {
  if (code_of(x) == SUBREG) {
    rtx inner = subreg_inner(x);
    if (code_of(inner) != REG) return false;
    if (hard_regno_p(reg_number(inner))) {
      *regno = subreg_regno(x);
      *count = hard_regno_nregs(*regno, mode_of(x));
    } else {
      *regno = reg_number(inner);
      *count = 1;
    }
    return true;
  }
  if (code_of(x) != REG) return false;
  *regno = reg_number(x);
  *count = hard_regno_p(*regno) ? hard_regno_nregs(*regno, mode_of(x)) : 1;
  return true;
}

void register_dies(chain_walk &w, rtx reg) {
  int regno, count;
  if (!register_span(reg, &regno, &count)) return;
  if (!hard_regno_p(regno)) {
    bitmap_remove_bit(w.live, regno);
    if (pseudo_allocated_p(regno)) bitmap_add_bit(w.record->dies_or_set, regno);
    return;
  }
  for (int r = regno; r < regno + count; r++) {
    bitmap_remove_bit(w.live, r);
    if (!hard_reg_is_fixed[r]) bitmap_add_bit(w.record->dies_or_set, r);
  }
}

void register_stored(rtx dest, rtx, void *data) {
  chain_walk &w = *static_cast<chain_walk *>(data);
  int regno, count;
  if (!register_span(dest, &regno, &count)) return;
  if (!hard_regno_p(regno)) {
    if (!pseudo_allocated_p(regno)) return;
    bitmap_add_bit(w.live, regno);
    bitmap_add_bit(w.record->dies_or_set, regno);
    return;
  }
  for (int r = regno; r < regno + count; r++) {
    bitmap_add_bit(w.live, r);
    if (!hard_reg_is_fixed[r]) bitmap_add_bit(w.record->dies_or_set, r);
  }
}

void notes_die(chain_walk &w, rtx insn, reg_note_kind kind) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == kind) register_dies(w, note_datum(note));
}
}  // namespace

insn_chain_record *build_insn_chain(rtx first) {
  bitmap_head live_head;
  bitmap live = bitmap_init_head(&live_head);
  chain_walk w{live, nullptr};
  insn_chain_record *prev = nullptr;
  insn_chain_head = nullptr;
  int b = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    cfg_block *block = b < basic_block_count ? basic_block_at(b) : nullptr;
    if (block && insn == block->head) {
      bitmap_make_empty(live);
      bitmap_for_each_bit(block->live_at_start, [&](int r) {
        if (hard_regno_p(r) ? !hard_reg_set_test(eliminable_set, r) : pseudo_allocated_p(r))
          bitmap_add_bit(live, r);
      });
    }
    rtx_code code = code_of(insn);
    if (code != NOTE && code != BARRIER) {
      insn_chain_record *c = take_insn_chain_record();
      c->prev = prev;
      c->next = nullptr;
      if (prev)
        prev->next = c;
      else
        insn_chain_head = c;
      prev = c;
      c->insn = insn;
      c->block = b;
      w.record = c;
      if (insn_p(insn)) {
        notes_die(w, insn, REG_DEAD);
        bitmap_assign(c->live_through_set, live);
        walk_pattern_stores(insn_pattern(insn), register_stored, &w);
        notes_die(w, insn, REG_UNUSED);
      } else {
        bitmap_assign(c->live_through_set, live);
      }
    }
    if (block && insn == block->end) b++;
    if (b >= basic_block_count) {
      // Only jump tables and USEs may follow the last block.
      for (rtx rest = insn_next(insn); rest; rest = insn_next(rest)) {
        if (!insn_p(rest)) continue;
        rtx pattern = insn_pattern(rest);
        if (code_of(pattern) == USE) continue;
        if ((code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC) && prev_real_insn(rest) &&
            code_of(prev_real_insn(rest)) == JUMP_INSN)
          continue;
        report_internal_abort("global.c", 1886, "build_insn_chain");
      }
      break;
    }
  }
  bitmap_make_empty(live);
  return prev;
}
