// The dataflow framework: references, scanning, rescanning and the
// analyses.
#include "rtl/df.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/diagnostic.h"
#include "regalloc/regclass.h"
#include "rtl/cfganal.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "support/fibheap.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

// References and links of every state come from one obstack, freed all at
// once when a state releases its tables.
static obstack df_ref_obstack;
// True from df_setup until df_release_tables; references may be allocated only in between. The
// flag and the obstack belong to no single state, so releasing one state also takes away the
// references of any other.
static bool df_obstack_ready;

static bitmap new_bitmap() {
  bitmap b = static_cast<bitmap>(xmalloc(sizeof(bitmap_head)));
  return bitmap_init_head(b);
}

// Nulls the caller's pointer, because df_alloc_block_sets takes a null set as one to allocate. The
// set is emptied first since std::free releases nothing but the head.
static void free_bitmap(bitmap &b) {
  if (!b) return;
  bitmap_make_empty(b);
  std::free(b);
  b = nullptr;
}

// Zeroed memory is a valid empty state: n_bbs of 0 tells df_analyse that no tables exist yet, and
// df_release_tables accepts the null pointers.
df_state *df_create() { return static_cast<df_state *>(xcalloc(1, sizeof(df_state))); }

void df_destroy(df_state *df) {
  df_release_tables(df);
  std::free(df);
}

// Makes room for at least size entries; 0 asks for about a quarter more. A quarter of the old
// count is added as slack: with 100 entries, size 121 gives 121 + 25 = 146. xrealloc can move the
// array, so a df_insn_info reference taken earlier is invalid after a growth.
void df_grow_insn_table(df_state *df, unsigned size) {
  unsigned count = size ? size : df->insn_count + df->insn_count / 4 + 1;
  if (count > df->insn_count) {
    count += df->insn_count / 4;
    df->insns = static_cast<df_insn_info *>(xrealloc(df->insns, count * sizeof(df_insn_info)));
    std::memset(df->insns + df->insn_count, 0, (count - df->insn_count) * sizeof(df_insn_info));
    df->insn_count = count;
  }
  if (!df->insns_modified) df->insns_modified = new_bitmap();
}

// Here size is the number of entries to add, not the wanted total as in df_grow_insn_table, and 0
// adds a quarter. The result is raised to pseudo_reg_limit(): from 80 entries, size 0 and a limit
// of 110 give 100, then 110.
void df_grow_reg_table(df_state *df, unsigned size) {
  unsigned count = df->reg_count + (size ? size : df->reg_count / 4);
  unsigned needed = unsigned(pseudo_reg_limit());
  if (count < needed) count = needed;
  if (count <= df->reg_count) return;
  df->regs = static_cast<df_reg_info *>(xrealloc(df->regs, count * sizeof(df_reg_info)));
  std::memset(df->regs + df->reg_count, 0, (count - df->reg_count) * sizeof(df_reg_info));
  // The chain builder's scratch covers every register too.
  df->reg_def_last = static_cast<df_reference **>(xrealloc(df->reg_def_last, count * sizeof(df_reference *)));
  df->reg_count = count;
}

// Overwrites old pointers such as defs and bbs without freeing them, so tables of an earlier run
// must go through df_release_tables first. The block sets stay null until df_alloc_block_sets
// makes those an analysis needs.
void df_setup(df_state *df, int register_count) {
  if (!df_obstack_ready) {
    obstack_init(&df_ref_obstack);
    df_obstack_ready = true;
  }
  unsigned insns = unsigned(insn_uid_limit()) + 1;
  df->next_def_id = df->n_defs = 0;
  df->def_capacity = insns;
  df->defs = static_cast<df_reference **>(xmalloc(df->def_capacity * sizeof(df_reference *)));
  df->next_use_id = df->n_uses = 0;
  df->use_capacity = insns * 2;
  df->uses = static_cast<df_reference **>(xmalloc(df->use_capacity * sizeof(df_reference *)));
  df->n_regs = unsigned(register_count);
  df->n_bbs = unsigned(basic_block_count);
  df_grow_insn_table(df, insns);
  df_grow_reg_table(df, unsigned(register_count));
  df->bbs_modified = new_bitmap();
  df->flags = 0;
  df->bbs = static_cast<df_block_info *>(xcalloc(df->n_bbs ? df->n_bbs : 1, sizeof(df_block_info)));
  df->all_blocks = new_bitmap();
  for (int i = 0; i < basic_block_count; i++) bitmap_add_bit(df->all_blocks, i);
}

static void df_free_block_sets(df_state *df, int flags) {
  for (unsigned i = 0; i < df->n_bbs && df->bbs; i++) {
    df_block_info *info = &df->bbs[i];
    if (flags & DF_RD) {
      free_bitmap(info->def_kill);
      free_bitmap(info->def_gen);
      free_bitmap(info->def_in);
      free_bitmap(info->def_out);
      info->def_valid = 0;
    }
    if (flags & DF_RU) {
      free_bitmap(info->use_kill);
      free_bitmap(info->use_gen);
      free_bitmap(info->use_in);
      free_bitmap(info->use_out);
      info->use_valid = 0;
    }
    if (flags & DF_LR) {
      free_bitmap(info->live_def);
      free_bitmap(info->live_use);
      free_bitmap(info->live_in);
      free_bitmap(info->live_out);
      info->live_valid = 0;
    }
  }
}

// Empties the state so that df_setup can fill it again. The block sets go first, since finding
// them needs bbs and n_bbs.
void df_release_tables(df_state *df) {
  df_free_block_sets(df, DF_RD | DF_RU | DF_LR);
  std::free(df->bbs);
  df->bbs = nullptr;
  std::free(df->insns);
  df->insns = nullptr;
  df->insn_count = 0;
  std::free(df->defs);
  df->defs = nullptr;
  df->def_capacity = df->next_def_id = df->n_defs = 0;
  std::free(df->uses);
  df->uses = nullptr;
  df->use_capacity = df->next_use_id = df->n_uses = 0;
  std::free(df->regs);
  df->regs = nullptr;
  df->reg_count = 0;
  std::free(df->reg_def_last);
  df->reg_def_last = nullptr;
  free_bitmap(df->bbs_modified);
  free_bitmap(df->insns_modified);
  free_bitmap(df->all_blocks);
  df->n_bbs = df->n_regs = 0;
  df->saved_def_id = df->saved_use_id = 0;
  // Frees references and links in one step, so a df_reference or df_link pointer still held
  // elsewhere dangles from here on.
  if (df_obstack_ready) obstack_free(&df_ref_obstack, nullptr);
  df_obstack_ready = false;
}

// ---------------------------------------------------------------------
// References and links.

df_reference *df_new_reference(df_state *df, rtx reg, rtx *loc, rtx insn, int type, int flags) {
  df_reference *ref = static_cast<df_reference *>(obstack_alloc(&df_ref_obstack, sizeof(df_reference)));
  *ref = {reg, insn, loc, nullptr, type, 0, flags};
  // Definitions and uses are numbered separately from 0. The id is both the index into defs or
  // uses and the bit number in the block sets. Ids are not reused: unlinking a reference leaves a
  // null slot.
  if (type == DF_REF_REG_DEF) {
    if (df->next_def_id >= df->def_capacity) {
      // The extra 1 keeps a capacity under 4 growing, where a quarter rounds down to 0: 3 becomes
      // 4, and 100 becomes 126.
      df->def_capacity += df->def_capacity / 4 + 1;
      df->defs = static_cast<df_reference **>(xrealloc(df->defs, df->def_capacity * sizeof(df_reference *)));
    }
    ref->id = df->next_def_id;
    df->defs[df->next_def_id++] = ref;
  } else {
    if (df->next_use_id >= df->use_capacity) {
      df->use_capacity += df->use_capacity / 4 + 1;
      df->uses = static_cast<df_reference **>(xrealloc(df->uses, df->use_capacity * sizeof(df_reference *)));
    }
    ref->id = df->next_use_id;
    df->uses[df->next_use_id++] = ref;
  }
  return ref;
}

df_link *df_new_link(df_reference *ref, df_link *next) {
  df_link *link = static_cast<df_link *>(obstack_alloc(&df_ref_obstack, sizeof(df_link)));
  link->next = next;
  link->ref = ref;
  return link;
}

// Takes the first link to ref out of the list and returns it. An empty list, or a longer one
// without ref, gives null, but a single link to another reference aborts.
df_link *df_ref_unlink(df_link **list, df_reference *ref) {
  df_link *link = *list;
  if (!link) return nullptr;
  if (!link->next) {
    // A one-element list must hold the reference, or the chains are
    // inconsistent.
    if (link->ref != ref) report_internal_abort("df.c", 694, "df_ref_unlink");
    *list = nullptr;
    return link;
  }
  for (df_link **p = list; *p; p = &(*p)->next)
    if ((*p)->ref == ref) {
      df_link *removed = *p;
      *p = removed->next;
      return removed;
    }
  return nullptr;
}

// Works in both directions: each use on the chain drops the definition from its own chain, then
// the register's list and the defs slot forget it. The insn's own list is left to
// df_unlink_insn_refs.
void df_unlink_def(df_state *df, df_reference *def) {
  for (df_link *link = def->chain; link; link = link->next) df_ref_unlink(&link->ref->chain, def);
  def->chain = nullptr;
  df_ref_unlink(&df->regs[df_ref_regno(def)].defs, def);
  df->defs[def->id] = nullptr;
}

void df_unlink_use(df_state *df, df_reference *use) {
  for (df_link *link = use->chain; link; link = link->next) df_ref_unlink(&link->ref->chain, use);
  use->chain = nullptr;
  df_ref_unlink(&df->regs[df_ref_regno(use)].uses, use);
  df->uses[use->id] = nullptr;
}

// ---------------------------------------------------------------------
// Scanning.

// A subreg that writes only part of a multi-word register.
static bool partial_word_subreg_p(rtx x) {
  if (code_of(x) != SUBREG) return false;
  unsigned inner = mode_size(mode_of(subreg_inner(x))), outer = mode_size(mode_of(x));
  unsigned word = mode_size(word_mode);
  // With a 4-byte word, a 4-byte piece of an 8-byte register qualifies, since writing it leaves
  // the other word intact. A 2-byte piece of a 4-byte register does not, because the inner
  // register is no larger than a word.
  return inner > outer && inner > word && outer <= word;
}

void df_ref_record(df_state *df, rtx x, rtx *loc, rtx insn, int type, int flags) {
  if (code_of(x) != REG && code_of(x) != SUBREG) report_internal_abort("df.c", 877, "df_ref_record");
  // Only a word of a multi-word register is recorded as a subreg.
  if (code_of(x) == SUBREG && (mode_size(mode_of(x)) < mode_size(word_mode) ||
                               mode_size(mode_of(x)) >= mode_size(mode_of(subreg_inner(x))))) {
    loc = &subreg_inner(x);
    x = *loc;
  }
  int regno = reg_number(code_of(x) == SUBREG ? subreg_inner(x) : x);
  // The argument is an increment: for register 120 and 100 entries, 21 are added, which gives the
  // 121 needed.
  if (unsigned(regno) >= df->reg_count) df_grow_reg_table(df, unsigned(regno) + 1 - df->reg_count);
  if (!hard_regno_p(regno)) {
    df_new_reference(df, x, loc, insn, type, flags);
    return;
  }
  if (!(df->flags & DF_HARD_REGS)) return;
  // A value can span several hard registers, and each gets its own reference: one that starts in
  // register 2 and needs two records 2 and 3. The recorded rtx is a REG in the raw mode while loc
  // still points to the original operand, so the two can differ.
  int first = regno, count = hard_regno_nregs(regno, mode_of(x));
  if (code_of(x) == SUBREG)
    first += subreg_regno_offset(regno, mode_of(subreg_inner(x)), subreg_byte(x), mode_of(x));
  for (int r = first; r < first + count && r < first_pseudo_register; r++)
    df_new_reference(df, gen_rtx_REG(hard_reg_raw_mode(r), r), loc, insn, type, flags);
}

// Records the register written by a SET or CLOBBER, whose operand 0 is the destination. A memory
// destination records nothing here; df_uses_record picks up the registers in its address as uses.
void df_record_set_destination(df_state *df, rtx x, rtx insn) {
  rtx *loc = &set_dest(x);
  rtx dest = *loc;
  if (code_of(dest) == PARALLEL && mode_of(dest) == BLK) {
    for (int i = rtx_vec_len(dest, 0) - 1; i >= 0; i--) df_record_set_destination(df, rtx_vec_elt(dest, 0, i), insn);
    return;
  }
  int flags = 0;
  while (code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
         partial_word_subreg_p(dest)) {
    // The whole register is always considered.
    if (code_of(dest) == STRICT_LOW_PART) {
      // Two levels are peeled in one turn: for (strict_low_part (subreg (reg))) this step reaches
      // the subreg and the one below reaches the reg.
      loc = &rtx_op(dest, 0);
      dest = *loc;
    }
    loc = &rtx_op(dest, 0);
    dest = *loc;
    // Bits outside the written part survive, so the definition also depends on the old value.
    flags |= DF_REF_READ_WRITE;
  }
  if (code_of(dest) == REG || (code_of(dest) == SUBREG && code_of(subreg_inner(dest)) == REG))
    df_ref_record(df, dest, loc, insn, DF_REF_REG_DEF, flags);
}

// Handles a lone SET or CLOBBER and those directly inside a PARALLEL. Registers changed by
// auto-increment addresses are defined from df_uses_record instead.
void df_record_defs(df_state *df, rtx pattern, rtx insn) {
  rtx_code code = code_of(pattern);
  if (code == SET || code == CLOBBER) {
    df_record_set_destination(df, pattern, insn);
  } else if (code == PARALLEL) {
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
      rtx x = rtx_vec_elt(pattern, 0, i);
      if (code_of(x) == SET || code_of(x) == CLOBBER) df_record_set_destination(df, x, insn);
    }
  }
}

// Walks the expression at *loc and records the registers it reads. It takes a pointer to the
// operand, not the rtx, so that the reference remembers where the register sits. A null operand is
// accepted.
void df_uses_record(df_state *df, rtx *loc, int type, rtx insn, int flags) {
  rtx x = *loc;
  if (!x) return;
  rtx_code code = code_of(x);
  switch (code) {
    case LABEL_REF:
    case SYMBOL_REF:
    case CONST_INT:
    case CONST:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case PC:
    case ADDR_VEC:
    case ADDR_DIFF_VEC:
      return;

    case CLOBBER:
      // Registers in the address of clobbered memory are used.
      if (code_of(rtx_op(x, 0)) == MEM) df_uses_record(df, &mem_address(rtx_op(x, 0)), DF_REF_REG_MEM_STORE, insn, flags);
      return;

    case MEM:
      df_uses_record(df, &mem_address(x), DF_REF_REG_MEM_LOAD, insn, flags);
      return;

    case SUBREG:
      if (code_of(subreg_inner(x)) != REG) {
        df_uses_record(df, &subreg_inner(x), type, insn, flags);
        return;
      }
      [[fallthrough]];
    case REG:
      df_ref_record(df, x, loc, insn, type, flags);
      return;

    // The source is read in full, the destination only for what a write needs: an address, a bit
    // position, or the old contents of a register that is partly overwritten. A plain REG
    // destination is no use at all.
    case SET: {
      rtx dest = set_dest(x);
      df_uses_record(df, &set_src(x), DF_REF_REG_USE, insn, 0);
      switch (code_of(dest)) {
        case SUBREG:
          // A partial store reads the rest of the register.
          if (partial_word_subreg_p(dest))
            df_uses_record(df, &subreg_inner(dest), DF_REF_REG_USE, insn, DF_REF_READ_WRITE);
          break;
        case REG:
        case PC:
          break;
        case MEM:
          df_uses_record(df, &mem_address(dest), DF_REF_REG_MEM_STORE, insn, 0);
          break;
        case STRICT_LOW_PART:
          dest = rtx_op(dest, 0);
          if (code_of(dest) != SUBREG) report_internal_abort("df.c", 1103, "df_uses_record");
          df_uses_record(df, &subreg_inner(dest), DF_REF_REG_USE, insn, DF_REF_READ_WRITE);
          break;
        case ZERO_EXTRACT:
        case SIGN_EXTRACT:
          df_uses_record(df, &rtx_op(dest, 0), DF_REF_REG_USE, insn, DF_REF_READ_WRITE);
          df_uses_record(df, &rtx_op(dest, 1), DF_REF_REG_USE, insn, 0);
          df_uses_record(df, &rtx_op(dest, 2), DF_REF_REG_USE, insn, 0);
          break;
        default:
          report_internal_abort("df.c", 1116, "df_uses_record");
      }
      return;
    }

    case ASM_OPERANDS:
      // Only the inputs: the asm_input nodes inside name constraints.
      for (int j = 0; asm_inputs(x) && j < rtvec_len(asm_inputs(x)); j++)
        df_uses_record(df, &rtvec_elt(asm_inputs(x), j), DF_REF_REG_USE, insn, 0);
      return;

    case PRE_DEC:
    case POST_DEC:
    case PRE_INC:
    case POST_INC:
    case PRE_MODIFY:
    case POST_MODIFY:
      // An auto-increment both reads and writes its register: the definition is recorded here, and
      // the break leads to the general walk below, which records the use. Operand 0 must be a REG
      // or SUBREG, or df_ref_record aborts.
      df_ref_record(df, rtx_op(x, 0), &rtx_op(x, 0), insn, DF_REF_REG_DEF, DF_REF_READ_WRITE);
      break;

    default:
      break;
  }

  // Codes without a case of their own are walked by format string: e marks an expression operand
  // and E a vector of them; other letters are skipped.
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      df_uses_record(df, &rtx_op(x, i), type, insn, flags);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) df_uses_record(df, &rtx_vec_elt(x, i, j), type, insn, flags);
    }
  }
}

// A use or clobber of a single register: hard registers in their raw
// mode, a pseudo as its own register rtx.
static rtx df_register_rtx(int regno) {
  return hard_regno_p(regno) ? gen_rtx_REG(hard_reg_raw_mode(regno), regno) : current_emit_status->reg_rtx[regno];
}
static rtx df_make_use_of_hard_reg(int regno) { return gen_rtx_fmt_e(USE, VOID, df_register_rtx(regno)); }
static rtx df_make_clobber_of_hard_reg(int regno) { return gen_rtx_fmt_e(CLOBBER, VOID, df_register_rtx(regno)); }

// Appends the references of one insn to defs and uses; they reach the insn's own lists only in
// df_link_new_refs. df->flags must be set by now, since it decides whether notes and hard
// registers count.
void df_record_insn_refs(df_state *df, rtx insn) {
  if (!insn_p(insn)) return;
  df_record_defs(df, insn_pattern(insn), insn);

  if (df->flags & DF_EQUIV_NOTES)
    for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
      if (note_kind(note) == REG_EQUIV || note_kind(note) == REG_EQUAL)
        df_uses_record(df, &note_datum(note), DF_REF_REG_USE, insn, 0);

  if (code_of(insn) == CALL_INSN) {
    for (rtx link = call_usage(insn); link; link = note_next(link))
      if (code_of(note_datum(link)) == USE) df_uses_record(df, &rtx_op(note_datum(link), 0), DF_REF_REG_USE, insn, 0);
    // The stack pointer is used by every call.
    rtx sp = df_make_use_of_hard_reg(stack_pointer_regnum);
    // The USE is built just for this reference, so loc points into that new rtx and not into the
    // insn. df_ref_record drops this hard register unless DF_HARD_REGS is set.
    df_uses_record(df, &rtx_op(sp, 0), DF_REF_REG_USE, insn, 0);
    if (df->flags & DF_HARD_REGS)
      for (int r = 0; r < first_pseudo_register; r++)
        if (hard_reg_is_global[r]) {
          rtx use = df_make_use_of_hard_reg(r);
          df_uses_record(df, &rtx_op(use, 0), DF_REF_REG_USE, insn, 0);
        }
  }

  df_uses_record(df, &insn_pattern(insn), DF_REF_REG_USE, insn, 0);

  // Registers the call destroys are recorded as definitions, so that the analyses treat their
  // older values as killed.
  if (code_of(insn) == CALL_INSN) {
    if (df->flags & DF_HARD_REGS)
      for (int r = 0; r < first_pseudo_register; r++)
        if (call_clobbered_set & (uint64_t(1) << r)) df_record_defs(df, df_make_clobber_of_hard_reg(r), insn);
    for (rtx link = call_usage(insn); link; link = note_next(link))
      if (code_of(note_datum(link)) == CLOBBER) df_record_defs(df, note_datum(link), insn);
  }
}

void df_record_refs_in_blocks(df_state *df, bitmap blocks) {
  bitmap_for_each_bit(blocks, [df](int i) {
    if (i >= basic_block_count) return;
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      df_record_insn_refs(df, insn);
      if (insn == b->end) break;
    }
  });
}

// Remembers where the new ids begin, so it must run before the scan. If next_def_id is 40 here and
// 43 after the scan, df_link_new_refs links definitions 40, 41 and 42.
void df_mark_new_refs(df_state *df) {
  df->saved_def_id = df->next_def_id;
  df->saved_use_id = df->next_use_id;
}

// Enlarges the table for a uid it does not cover yet. The returned reference is good until the
// next growth, so do not keep it across a call for another insn.
static df_insn_info &insn_info(df_state *df, rtx insn) {
  unsigned uid = unsigned(insn_uid(insn));
  if (uid >= df->insn_count) df_grow_insn_table(df, uid + 1);
  return df->insns[uid];
}

// Pushes each new reference in front, so an insn lists them in reverse order of recording. A
// second call without df_mark_new_refs in between would link the same ones twice.
void df_link_new_refs(df_state *df) {
  for (unsigned i = df->saved_def_id; i != df->next_def_id; i++) {
    df_reference *def = df->defs[i];
    df_insn_info &info = insn_info(df, def->insn);
    info.defs = df_new_link(def, info.defs);
  }
  for (unsigned i = df->saved_use_id; i != df->next_use_id; i++) {
    df_reference *use = df->uses[i];
    df_insn_info &info = insn_info(df, use->insn);
    info.uses = df_new_link(use, info.uses);
  }
}

// Unlinking during the walk is possible because the insn's own links are separate from those being
// removed from chains and register lists.
void df_unlink_insn_refs(df_state *df, rtx insn) {
  df_insn_info &info = insn_info(df, insn);
  for (df_link *link = info.defs; link; link = link->next) df_unlink_def(df, link->ref);
  for (df_link *link = info.uses; link; link = link->next) df_unlink_use(df, link->ref);
  info.defs = info.uses = nullptr;
}

// Replaces the references of modified insns and returns how many were rescanned. An insn is found
// only if its block is in bbs_modified too, which df_mark_insn_modified ensures. Linking waits
// until the end, when the ids since the mark are exactly the new ones.
int df_rescan_modified(df_state *df) {
  if (unsigned(pseudo_reg_limit()) >= df->reg_count) df_grow_reg_table(df, 0);
  df_mark_new_refs(df);
  int count = 0;
  bitmap_for_each_bit(df->bbs_modified, [df, &count](int i) {
    if (i >= basic_block_count) return;
    cfg_block *b = basic_block_at(i);
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      if (bitmap_test_bit(df->insns_modified, insn_uid(insn))) {
        df_unlink_insn_refs(df, insn);
        df_record_insn_refs(df, insn);
        bitmap_remove_bit(df->insns_modified, insn_uid(insn));
        count++;
      }
      if (insn == b->end) break;
    }
  });
  df_link_new_refs(df);
  return count;
}

void df_mark_insn_modified(df_state *df, cfg_block *block, rtx insn) {
  // Called for its side effect: the table gets an entry for the insn, which may be newly created.
  insn_info(df, insn);
  bitmap_add_bit(df->bbs_modified, block->index);
  bitmap_add_bit(df->insns_modified, insn_uid(insn));
}

// Returns the insn after the deleted one. The first insn of a block is refused, since block->head
// would still point to it. The follower is fetched before delete_insn changes the chain.
rtx df_insn_delete(df_state *df, cfg_block *block, rtx insn) {
  if (insn == block->head) report_internal_abort("df.c", 2436, "df_insn_delete");
  // The references go now: a deleted insn is not met again by a rescan.
  df_unlink_insn_refs(df, insn);
  rtx next = insn_next(insn);
  delete_insn(insn);
  df_mark_insn_modified(df, block, insn);
  return next;
}

// Null and df_modified_blocks both mean any block. The marker is compared before bitmap_test_bit
// because it only stands for a request; df_analyse puts the real bitmap in its place. A state
// without tables reports false.
bool df_blocks_modified_p(df_state *df, bitmap blocks) {
  if (!df->n_bbs) return false;
  for (int i = 0; i < basic_block_count && unsigned(i) < df->n_bbs; i++)
    if (bitmap_test_bit(df->bbs_modified, i) &&
        (!blocks || blocks == df_modified_blocks || bitmap_test_bit(blocks, i)))
      return true;
  return false;
}

// ---------------------------------------------------------------------
// Analysis.

static void df_alloc_block_sets(df_state *df, int flags) {
  // Sets made when fewer references or registers existed are freed, and the loop below makes empty
  // ones instead. The comparison has to come before n_defs, n_uses and n_regs are brought up to
  // date.
  int stale = 0;
  if ((flags & DF_LR) && df->n_regs < unsigned(pseudo_reg_limit())) stale |= DF_LR | DF_RU;
  if ((flags & DF_RU) && df->n_uses < df->next_use_id) stale |= DF_RU;
  if ((flags & DF_RD) && df->n_defs < df->next_def_id) stale |= DF_RD;
  if (stale) df_free_block_sets(df, stale);
  df->n_defs = df->next_def_id;
  df->n_uses = df->next_use_id;
  if (flags & DF_LR) df->n_regs = unsigned(pseudo_reg_limit());
  for (unsigned i = 0; i < df->n_bbs; i++) {
    df_block_info *info = &df->bbs[i];
    if ((flags & DF_RD) && !info->def_in) {
      info->def_kill = new_bitmap();
      info->def_gen = new_bitmap();
      info->def_in = new_bitmap();
      info->def_out = new_bitmap();
      info->def_valid = 0;
    }
    if ((flags & DF_RU) && !info->use_in) {
      info->use_kill = new_bitmap();
      info->use_gen = new_bitmap();
      info->use_in = new_bitmap();
      info->use_out = new_bitmap();
      info->use_valid = 0;
    }
    if ((flags & DF_LR) && !info->live_in) {
      info->live_def = new_bitmap();
      info->live_use = new_bitmap();
      info->live_in = new_bitmap();
      info->live_out = new_bitmap();
      info->live_valid = 0;
    }
  }
}

// Numbers the insns from 1 in each block and returns the sum of the block counts. Notes take the
// number of the insn before them: insn, note, insn become 1, 1, 2, and a note at the head gets 0.
int df_number_insns(df_state *df, bitmap blocks) {
  int total = 0;
  bitmap_for_each_bit(blocks, [df, &total](int i) {
    if (i >= basic_block_count) return;
    cfg_block *b = basic_block_at(i);
    int luid = 0;
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      if (insn_p(insn)) luid++;
      insn_info(df, insn).luid = luid;
      if (insn == b->end) break;
    }
    total += luid;
  });
  return total;
}

// Walks the insns of block i, first to last or last to first.
template <typename F>
static void for_each_insn_of_block(int i, bool backward, F fn) {
  cfg_block *b = basic_block_at(i);
  if (!b->head) return;
  if (backward) {
    // The neighbour is read after fn returns, so fn must leave the insn in the chain.
    for (rtx insn = b->end; insn; insn = insn_prev(insn)) {
      if (insn_p(insn)) fn(insn);
      if (insn == b->head) break;
    }
  } else {
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      if (insn_p(insn)) fn(insn);
      if (insn == b->end) break;
    }
  }
}

// Each reference once in its register's list: the block's references
// already there are taken out first.
static void remove_from_list(df_link **list, df_reference *ref) {
  // A reference missing from the list is normal here, as for a newly scanned insn, so unlike
  // df_ref_unlink nothing aborts.
  for (df_link **p = list; *p; p = &(*p)->next)
    if ((*p)->ref == ref) {
      *p = (*p)->next;
      return;
    }
}

static void df_reg_def_lists(df_state *df, bitmap blocks, bool update) {
  bitmap_for_each_bit(blocks, [df, update](int i) {
    if (i >= basic_block_count) return;
    // Walking backwards leaves the first definition of the block in front.
    for_each_insn_of_block(i, true, [df, update](rtx insn) {
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next) {
        df_link **list = &df->regs[df_ref_regno(link->ref)].defs;
        // On an update, references of unchanged insns are still listed from the last run and would
        // otherwise appear twice.
        if (update) remove_from_list(list, link->ref);
        *list = df_new_link(link->ref, *list);
      }
    });
  });
}

// Walks forward, so the last use of a block ends up in front. df_du_chains pushes in front once
// more, which brings the uses of one block back into program order.
static void df_reg_use_lists(df_state *df, bitmap blocks, bool update) {
  bitmap_for_each_bit(blocks, [df, update](int i) {
    if (i >= basic_block_count) return;
    for_each_insn_of_block(i, false, [df, update](rtx insn) {
      for (df_link *link = insn_info(df, insn).uses; link; link = link->next) {
        df_link **list = &df->regs[df_ref_regno(link->ref)].uses;
        if (update) remove_from_list(list, link->ref);
        *list = df_new_link(link->ref, *list);
      }
    });
  });
}

// The solver.

namespace {
// The arguments of one df_iterate_to_fixpoint call, handed through the recursion. The four arrays
// are indexed by block number and need sets for every block that edges can reach.
struct solver {
  bitmap *in, *out, *gen, *kill;
  df_direction direction;
  df_transfer_function transfer;
  void *data;
  // visited holds the blocks reached in the current pass, pending those that still have to be
  // computed.
  fixed_bitset *visited, *pending;
};
}  // namespace

// Visits a block and then, depth first, its unvisited neighbours in the direction of flow. The
// sets are recomputed just when the block is pending, but the walk goes on either way, so pending
// blocks further along are reached.
static void df_hybrid_search(cfg_block *block, solver &s) {
  int i = block->index;
  fixed_bitset_set(s.visited, unsigned(i));
  bool forward = s.direction == DF_FORWARD;
  if (fixed_bitset_test(s.pending, unsigned(i))) {
    if (forward) {
      bitmap_make_empty(s.in[i]);
      for (cfg_edge *e = block->pred; e; e = e->pred_next)
        if (e->src != entry_block) bitmap_operation(s.in[i], s.in[i], s.out[e->src->index], bitmap_op_ior);
    } else {
      bitmap_make_empty(s.out[i]);
      for (cfg_edge *e = block->succ; e; e = e->succ_next)
        if (e->dest != exit_block) bitmap_operation(s.out[i], s.out[i], s.in[e->dest->index], bitmap_op_ior);
    }
    bool changed = false;
    s.transfer(i, &changed, s.in[i], s.out[i], s.gen[i], s.kill[i], s.data);
    // Cleared before the neighbours are marked. A neighbour already visited in this pass keeps its
    // mark for the next one.
    fixed_bitset_reset(s.pending, unsigned(i));
    if (changed) {
      // An edge from a block to itself needs no new round with the gen and kill transfers: the
      // input already includes the block's starting result, gen, and whatever else passes through
      // came from that input.
      if (forward) {
        for (cfg_edge *e = block->succ; e; e = e->succ_next)
          if (e->dest != exit_block && e->dest != block) fixed_bitset_set(s.pending, unsigned(e->dest->index));
      } else {
        for (cfg_edge *e = block->pred; e; e = e->pred_next)
          if (e->src != entry_block && e->src != block) fixed_bitset_set(s.pending, unsigned(e->src->index));
      }
    }
  }
  if (forward) {
    for (cfg_edge *e = block->succ; e; e = e->succ_next)
      if (e->dest != exit_block && e->dest != block && !fixed_bitset_test(s.visited, unsigned(e->dest->index)))
        df_hybrid_search(e->dest, s);
  } else {
    for (cfg_edge *e = block->pred; e; e = e->pred_next)
      if (e->src != entry_block && e->src != block && !fixed_bitset_test(s.visited, unsigned(e->src->index)))
        df_hybrid_search(e->src, s);
  }
}

// Runs passes over the blocks until none is pending. Lower priority values start first; a good
// order saves passes but does not change the solution of the gen and kill transfers. The sets
// belong to the caller and are changed in place.
void df_iterate_to_fixpoint(bitmap *in, bitmap *out, bitmap *gen, bitmap *kill, bitmap blocks,
                            df_direction direction, df_transfer_function transfer, int *priority, void *data) {
  unsigned n = unsigned(basic_block_count);
  solver s = {in, out, gen, kill, direction, transfer, data, fixed_bitset_alloc(n), fixed_bitset_alloc(n)};
  fixed_bitset_zero(s.visited);
  fixed_bitset_zero(s.pending);
  fibheap_t worklist = fibheap_new();
  auto queue_all = [&]() {
    bitmap_for_each_bit(blocks, [&](int i) {
      if (unsigned(i) < n) fibheap_insert(worklist, priority[i], reinterpret_cast<void *>(uintptr_t(i)));
    });
  };
  // Each block starts pending with its result side equal to gen; df_hybrid_search rebuilds the
  // input side itself. From there the gen and kill transfers can only add bits, so the passes come
  // to an end.
  bitmap_for_each_bit(blocks, [&](int i) {
    if (unsigned(i) >= n) return;
    fibheap_insert(worklist, priority[i], reinterpret_cast<void *>(uintptr_t(i)));
    fixed_bitset_set(s.pending, unsigned(i));
    bitmap_assign(direction == DF_FORWARD ? out[i] : in[i], gen[i]);
  });
  while (fixed_bitset_first_set_bit(s.pending) != -1) {
    // A block index is stored as a pointer, which makes block 0 a null pointer; hence the end is
    // found with fibheap_empty and not by a null result.
    while (!fibheap_empty(worklist)) {
      int i = int(reinterpret_cast<uintptr_t>(fibheap_extract_min(worklist)));
      if (!fixed_bitset_test(s.visited, unsigned(i))) df_hybrid_search(basic_block_at(i), s);
    }
    if (fixed_bitset_first_set_bit(s.pending) == -1) break;
    // A change reached a block already visited in this pass, as can happen around a loop, so
    // another pass is needed.
    queue_all();
    fixed_bitset_zero(s.visited);
  }
  fibheap_delete(worklist);
  std::free(s.visited);
  std::free(s.pending);
}

// out = gen | (in - kill) going forward; in = gen | (out - kill) going
// backward.
static void forward_transfer(int, bool *changed, bitmap in, bitmap out, bitmap gen, bitmap kill, void *) {
  *changed = bitmap_or_of_difference(out, gen, in, kill);
}
static void backward_transfer(int, bool *changed, bitmap in, bitmap out, bitmap gen, bitmap kill, void *) {
  *changed = bitmap_or_of_difference(in, gen, out, kill);
}

// Runs the solver over all blocks on the four sets that pick selects.
template <typename Pick>
static void solve(df_state *df, df_direction direction, int *priority, Pick pick) {
  unsigned n = unsigned(basic_block_count);
  bitmap *sets = static_cast<bitmap *>(xmalloc(4 * (n ? n : 1) * sizeof(bitmap)));
  bitmap *in = sets, *out = sets + n, *gen = sets + 2 * n, *kill = sets + 3 * n;
  for (unsigned i = 0; i < n; i++) pick(&df->bbs[i], in[i], out[i], gen[i], kill[i]);
  df_iterate_to_fixpoint(in, out, gen, kill, df->all_blocks, direction,
                         direction == DF_FORWARD ? forward_transfer : backward_transfer, priority, nullptr);
  // Only the array of copied pointers goes; the bitmaps belong to df->bbs and now hold the
  // solution.
  std::free(sets);
}

// Walks forward, so the last definition of each register remains in def_gen. If definitions 4 and
// 7 set the same register in that order, 4 leaves kill {4, 7} and gen {4}, then 7 leaves gen {7}.
// The ids to kill come from the register lists, which must be built first.
static void df_rd_local_compute(df_state *df, bitmap blocks) {
  bitmap_for_each_bit(blocks, [df](int i) {
    if (unsigned(i) >= df->n_bbs) return;
    df_block_info *info = &df->bbs[i];
    bitmap_make_empty(info->def_kill);
    bitmap_make_empty(info->def_gen);
    for_each_insn_of_block(i, false, [df, info](rtx insn) {
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next) {
        // Every definition of the register is killed, greedily.
        for (df_link *other = df->regs[df_ref_regno(link->ref)].defs; other; other = other->next) {
          bitmap_add_bit(info->def_kill, int(other->ref->id));
          bitmap_remove_bit(info->def_gen, int(other->ref->id));
        }
        bitmap_add_bit(info->def_gen, int(link->ref->id));
      }
    });
    info->def_valid = 1;
  });
}

// reg_def_last holds the latest definition seen in the block. If a use has one, it alone is
// linked; otherwise the register's definitions in def_in are, so the solver must have run.
static void df_ud_chains(df_state *df) {
  for (int i = 0; i < basic_block_count; i++) {
    df_block_info *info = &df->bbs[i];
    // Definitions of the previous block must not be taken for local ones.
    std::memset(df->reg_def_last, 0, df->reg_count * sizeof(df_reference *));
    for_each_insn_of_block(i, false, [df, info](rtx insn) {
      for (df_link *link = insn_info(df, insn).uses; link; link = link->next) {
        df_reference *use = link->ref;
        int regno = df_ref_regno(use);
        use->chain = nullptr;
        if (df->reg_def_last[regno]) {
          use->chain = df_new_link(df->reg_def_last[regno], nullptr);
        } else {
          for (df_link *def = df->regs[regno].defs; def; def = def->next)
            if (bitmap_test_bit(info->def_in, int(def->ref->id))) use->chain = df_new_link(def->ref, use->chain);
        }
      }
      // Definitions come after the uses because an insn reads before it writes: in r = r + 1 the
      // use belongs to an earlier definition.
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next)
        df->reg_def_last[df_ref_regno(link->ref)] = link->ref;
    });
  }
}

// Finds the uses that read a value from before the block. Going backward, an insn's definitions
// are handled first: for r = r + 1 with use 5, the definition removes 5 from use_gen and the use
// puts it back.
static void df_ru_local_compute(df_state *df, bitmap blocks) {
  bitmap_for_each_bit(blocks, [df](int i) {
    if (unsigned(i) >= df->n_bbs) return;
    df_block_info *info = &df->bbs[i];
    bitmap_make_empty(info->use_kill);
    bitmap_make_empty(info->use_gen);
    for_each_insn_of_block(i, true, [df, info](rtx insn) {
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next)
        for (df_link *use = df->regs[df_ref_regno(link->ref)].uses; use; use = use->next) {
          bitmap_add_bit(info->use_kill, int(use->ref->id));
          bitmap_remove_bit(info->use_gen, int(use->ref->id));
        }
      for (df_link *link = insn_info(df, insn).uses; link; link = link->next)
        bitmap_add_bit(info->use_gen, int(link->ref->id));
    });
    info->use_valid = 1;
  });
}

// scratch holds the uses still waiting for a definition, starting with use_out. A definition takes
// those of its register and removes them, so earlier definitions do not get them too.
static void df_du_chains(df_state *df) {
  bitmap_head scratch_head;
  bitmap scratch = bitmap_init_head(&scratch_head);
  for (int i = 0; i < basic_block_count; i++) {
    bitmap_assign(scratch, df->bbs[i].use_out);
    for_each_insn_of_block(i, true, [df, scratch](rtx insn) {
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next) {
        df_reference *def = link->ref;
        def->chain = nullptr;
        for (df_link *use = df->regs[df_ref_regno(def)].uses; use; use = use->next)
          if (bitmap_test_bit(scratch, int(use->ref->id))) {
            def->chain = df_new_link(use->ref, def->chain);
            bitmap_remove_bit(scratch, int(use->ref->id));
          }
      }
      for (df_link *link = insn_info(df, insn).uses; link; link = link->next)
        bitmap_add_bit(scratch, int(link->ref->id));
    });
  }
  bitmap_make_empty(scratch);
}

// Same walk as df_ru_local_compute, with register numbers as bits in place of reference ids.
// live_use ends up with the registers read before any write in the block.
static void df_lr_local_compute(df_state *df, bitmap blocks) {
  bitmap_for_each_bit(blocks, [df](int i) {
    if (unsigned(i) >= df->n_bbs) return;
    df_block_info *info = &df->bbs[i];
    bitmap_make_empty(info->live_def);
    bitmap_make_empty(info->live_use);
    for_each_insn_of_block(i, true, [df, info](rtx insn) {
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next) {
        bitmap_add_bit(info->live_def, df_ref_regno(link->ref));
        bitmap_remove_bit(info->live_use, df_ref_regno(link->ref));
      }
      for (df_link *link = insn_info(df, insn).uses; link; link = link->next)
        bitmap_add_bit(info->live_use, df_ref_regno(link->ref));
    });
    info->live_valid = 1;
  });
}

// Goes backward through each block from live_out, so the live sets must be solved for every block
// first.
static void df_reg_info_compute(df_state *df) {
  // The counts are of this analysis alone.
  for (unsigned r = 0; r < df->reg_count; r++) df->regs[r].lifetime = df->regs[r].n_defs = df->regs[r].n_uses = 0;
  bitmap_head live_head;
  bitmap live = bitmap_init_head(&live_head);
  for (int i = 0; i < basic_block_count; i++) {
    bitmap_assign(live, df->bbs[i].live_out);
    for_each_insn_of_block(i, true, [df, live](rtx insn) {
      for (df_link *link = insn_info(df, insn).defs; link; link = link->next) {
        bitmap_remove_bit(live, df_ref_regno(link->ref));
        df->regs[df_ref_regno(link->ref)].n_defs++;
      }
      for (df_link *link = insn_info(df, insn).uses; link; link = link->next) {
        bitmap_add_bit(live, df_ref_regno(link->ref));
        df->regs[df_ref_regno(link->ref)].n_uses++;
      }
      // Runs after the insn's definitions and uses, so it counts registers live just before the
      // insn. A register set in insn 1 and last read in insn 3 counts at 3 and 2 but not at 1, a
      // lifetime of 2.
      bitmap_for_each_bit(live, [df](int r) {
        if (unsigned(r) < df->reg_count) df->regs[r].lifetime++;
      });
    });
  }
  bitmap_make_empty(live);
}

// Runs the steps in the order they depend on one another: scan, block sets, register lists, local
// sets, solver, chains. wanted is flags plus what each request needs, such as DF_RD for use-def
// chains; flags alone tells which DF_RD and DF_RU sets outlive the chains.
void df_analyse_blocks(df_state *df, bitmap blocks, int flags, bool update) {
  int wanted = flags;
  if (flags & DF_UD_CHAIN) wanted |= DF_RD | DF_RD_CHAIN;
  // Def-use chains are found through the register-use lists.
  if (flags & DF_DU_CHAIN) wanted |= DF_RU | DF_RU_CHAIN;
  if (flags & DF_RU) wanted |= DF_RU_CHAIN;
  if (flags & DF_REG_INFO) wanted |= DF_LR;
  wanted &= 0xff;
  if (!blocks) blocks = df->all_blocks;
  // Set before the scan, which reads DF_HARD_REGS and DF_EQUIV_NOTES from the state.
  df->flags = flags;

  if (update) {
    df_rescan_modified(df);
  } else {
    df_mark_new_refs(df);
    df_record_refs_in_blocks(df, blocks);
    df_link_new_refs(df);
  }
  if (unsigned(pseudo_reg_limit()) > df->reg_count) df_grow_reg_table(df, 0);

  // Has to follow the scan, because the new ids tell whether the old sets are stale.
  df_alloc_block_sets(df, wanted);
  df_number_insns(df, blocks);
  if (wanted & DF_RD_CHAIN) df_reg_def_lists(df, blocks, update);
  if (wanted & DF_RU_CHAIN) df_reg_use_lists(df, blocks, update);

  int n = basic_block_count;
  df->dfs_sequence = static_cast<int *>(xmalloc(size_t(n ? n : 1) * sizeof(int)));
  df->completion_sequence = static_cast<int *>(xmalloc(size_t(n ? n : 1) * sizeof(int)));
  df->topo_sequence = static_cast<int *>(xmalloc(size_t(n ? n : 1) * sizeof(int)));
  df->dfs_position = static_cast<int *>(xmalloc(size_t(n ? n : 1) * sizeof(int)));
  df->completion_position = static_cast<int *>(xmalloc(size_t(n ? n : 1) * sizeof(int)));
  df->topo_position = static_cast<int *>(xmalloc(size_t(n ? n : 1) * sizeof(int)));
  if (n) {
    flow_depth_first_order_compute(df->dfs_sequence, df->completion_sequence);
    postorder_compute(df->topo_sequence);
  }
  // Inverts each order into priorities for the solver: a completion_sequence of 2, 0, 1 gives
  // block 2 position 0, block 0 position 1 and block 1 position 2.
  for (int i = 0; i < n; i++) {
    df->dfs_position[df->dfs_sequence[i]] = i;
    df->completion_position[df->completion_sequence[i]] = i;
    df->topo_position[df->topo_sequence[i]] = i;
  }

  int drop = 0;
  if (wanted & DF_RD) {
    df_rd_local_compute(df, flags & DF_RD ? blocks : df->all_blocks);
    solve(df, DF_FORWARD, df->completion_position, [](df_block_info *b, bitmap &in, bitmap &out, bitmap &gen, bitmap &kill) {
      in = b->def_in, out = b->def_out, gen = b->def_gen, kill = b->def_kill;
    });
  }
  if (wanted & DF_UD_CHAIN) {
    df_ud_chains(df);
    if (!(flags & DF_RD)) drop |= DF_RD;
  }
  if (wanted & DF_RU) {
    df_ru_local_compute(df, flags & DF_RU ? blocks : df->all_blocks);
    solve(df, DF_BACKWARD, df->topo_position, [](df_block_info *b, bitmap &in, bitmap &out, bitmap &gen, bitmap &kill) {
      in = b->use_in, out = b->use_out, gen = b->use_gen, kill = b->use_kill;
    });
  }
  if (wanted & DF_DU_CHAIN) {
    df_du_chains(df);
    if (!(flags & DF_RU)) drop |= DF_RU;
  }
  // Sets computed just to build chains are freed only now, as the chains were read off them; the
  // chains are links of their own and stay.
  if (drop) df_free_block_sets(df, drop);
  if (wanted & DF_LR) {
    df_lr_local_compute(df, flags & DF_LR ? blocks : df->all_blocks);
    solve(df, DF_BACKWARD, df->topo_position, [](df_block_info *b, bitmap &in, bitmap &out, bitmap &gen, bitmap &kill) {
      in = b->live_in, out = b->live_out, gen = b->live_use, kill = b->live_def;
    });
  }
  if (wanted & DF_REG_INFO) df_reg_info_compute(df);

  for (int **p : {&df->dfs_sequence, &df->completion_sequence, &df->topo_sequence, &df->dfs_position,
                  &df->completion_position, &df->topo_position}) {
    std::free(*p);
    *p = nullptr;
  }
}

// With null blocks the tables are released, set up and filled again for the whole function.
// Otherwise an earlier full run is required and the given blocks are updated; the result then
// tells whether a modified block was found, not whether the analysis ran.
bool df_analyse(df_state *df, bitmap blocks, int flags) {
  // The tables are sized for a fixed number of blocks, so after that number changes they must be
  // released before the next call.
  if (df->n_bbs && df->n_bbs != unsigned(basic_block_count)) report_internal_abort("df.c", 2304, "df_analyse");
  bool update = df_blocks_modified_p(df, blocks);
  if (!update && flags == df->flags) return false;
  if (!blocks) {
    if (df->n_bbs) df_release_tables(df);
    df_setup(df, pseudo_reg_limit());
    df_analyse_blocks(df, nullptr, flags, false);
    return true;
  }
  if (blocks == df_modified_blocks) blocks = df->bbs_modified;
  if (!df->n_bbs) report_internal_abort("df.c", 2327, "df_analyse");
  df_analyse_blocks(df, blocks, flags, true);
  // blocks may be this very bitmap, so it can be emptied only when the analysis is done.
  bitmap_make_empty(df->bbs_modified);
  return update;
}
