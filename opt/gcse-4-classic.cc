// Classic global CSE and code hoisting, both used when optimising for
// size.
//
// Classic global CSE replaces the source of an insn whose expression is
// available at its block's start (computed on every path in, and not
// killed since) by the register of the one computation that reaches it, or
// by a fresh copy of that register made right after the computation.  It
// needs reaching definitions to know whether the register still holds the
// value at the insn.  Code hoisting computes an expression that is very
// busy at the end of a block once there, into a new register, when at
// least two blocks that the block dominates would use it.
//
// Both sub-passes read the expression table of the spine and are run per
// pass by gcse_driver with fresh insn tables.  Neither changes the flow
// graph.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/diagnostic.h"
#include "expand/function.h"
#include "opt/gcse.h"
#include "rtl/cfg.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/lcm.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"

namespace {

// ---------------------------------------------------------------------
// Helpers shared by both sub-passes.

const char *classic_function_name() {
  return current_function && current_function->display_name ? current_function->display_name : "";
}

// Whether x mentions the stack pointer.  Every push and call moves it, also
// where no insn names it as a destination, so no value built on it is
// moved or reused across insns.
bool classic_mentions_stack_pointer(rtx x) {
  return stack_pointer_reg && reg_overlap_mentioned_p(stack_pointer_reg, x);
}

// A walk's visited marks: a stamp per block, so that a query costs what it
// walks rather than the number of blocks.
struct classic_walk_marks {
  std::vector<unsigned> stamp;
  unsigned current = 0;
  std::vector<cfg_block *> stack;

  void begin(int n_blocks) {
    if (int(stamp.size()) < n_blocks) stamp.resize(n_blocks, 0);
    if (++current == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      current = 1;
    }
    stack.clear();
  }
  bool seen(cfg_block *b) const { return stamp[int(b->index)] == current; }
  void mark(cfg_block *b) { stamp[int(b->index)] = current; }
};

classic_walk_marks classic_marks;

// ---------------------------------------------------------------------
// Reaching definitions.
//
// A definition is one entry of the register definition table of a pseudo
// below gcse_regno_limit: an insn that stores (part of) that register.
// Each entry has its own bit, and the entries of one register have
// consecutive bits, so that "every definition of r" is a range.  An insn
// that sets two registers has two bits and reaches for each register on
// its own: a later full store of one register does not hide the other's
// value.  A block generates every definition it holds (also those a later
// insn of the block overrides), which can only make more definitions
// reach; a block kills every definition of each register that one of its
// definitions stores whole.

fixed_bitset **classic_rd_kill;
fixed_bitset **classic_rd_gen;
fixed_bitset **classic_reaching_in;
fixed_bitset **classic_reaching_out;
int classic_rd_blocks;
// Bit layout: the bits of register r are classic_reg_first_bit[r - 53] up
// to classic_reg_first_bit[r - 52]; per bit its insn and the next bit of
// the same insn (or -1); per insn ordinal its first bit (or -1).
std::vector<int> classic_reg_first_bit;
std::vector<rtx> classic_bit_insn;
std::vector<int> classic_bit_next_same_insn;
std::vector<int> classic_ordinal_first_bit;
unsigned classic_def_count;
// Insns with a uid from here up were made by the running sub-pass.
int classic_uid_limit;

// Availability of expressions, blocks x expressions.
fixed_bitset **classic_ae_kill;
fixed_bitset **classic_ae_gen;
fixed_bitset **classic_ae_in;
fixed_bitset **classic_ae_out;

bool classic_insn_in_tables_p(rtx insn) {
  return insn && insn_p(insn) && !insn_deleted_p(insn) && insn_uid(insn) < classic_uid_limit &&
         block_for_insn(insn) != nullptr;
}

// Numbers the definitions.  Needs the insn tables and the register
// definition table; leaves the bit layout above.
void classic_number_definitions() {
  unsigned limit = gcse_regno_limit;
  unsigned n_regs = limit > unsigned(first_pseudo_register) ? limit - first_pseudo_register : 0;
  classic_reg_first_bit.assign(n_regs + 1, 0);
  classic_bit_insn.clear();
  classic_bit_next_same_insn.clear();
  classic_ordinal_first_bit.assign(size_t(gcse_insn_count) + 1, -1);
  std::vector<int> last_bit_of_ordinal(size_t(gcse_insn_count) + 1, -1);
  for (unsigned k = 0; k < n_regs; k++) {
    classic_reg_first_bit[k] = int(classic_bit_insn.size());
    for (reg_def_entry *e = reg_def_list(k + first_pseudo_register); e; e = e->next) {
      if (!classic_insn_in_tables_p(e->insn)) continue;
      int ordinal = gcse_insn_ordinal(e->insn);
      if (ordinal < 0 || ordinal >= gcse_insn_count) continue;
      int bit = int(classic_bit_insn.size());
      classic_bit_insn.push_back(e->insn);
      classic_bit_next_same_insn.push_back(-1);
      if (last_bit_of_ordinal[ordinal] < 0)
        classic_ordinal_first_bit[ordinal] = bit;
      else
        classic_bit_next_same_insn[last_bit_of_ordinal[ordinal]] = bit;
      last_bit_of_ordinal[ordinal] = bit;
    }
  }
  classic_reg_first_bit[n_regs] = int(classic_bit_insn.size());
  classic_def_count = unsigned(classic_bit_insn.size());
}

void classic_set_range(fixed_bitset *b, int from, int to) {
  for (int i = from; i < to && i % 32; i++) fixed_bitset_set(b, unsigned(i));
  int word_from = (from + 31) / 32;
  int word_to = to / 32;
  for (int w = word_from; w < word_to; w++) b->elms[w] = ~uint32_t(0);
  for (int i = std::max(from, word_to * 32); i < to; i++) fixed_bitset_set(b, unsigned(i));
}

// The pseudo registers below gcse_regno_limit that pattern stores whole:
// the REG destination of a SET, a SET or CLOBBER of a REG inside a
// PARALLEL.  A store to part of a register keeps the rest of its value.
void classic_whole_stores(rtx pattern, std::vector<unsigned> &out) {
  auto consider = [&out](rtx dest) {
    if (code_of(dest) != REG) return;
    unsigned regno = unsigned(reg_number(dest));
    if (regno >= unsigned(first_pseudo_register) && regno < gcse_regno_limit) out.push_back(regno);
  };
  if (code_of(pattern) == SET) {
    consider(set_dest(pattern));
  } else if (code_of(pattern) == PARALLEL) {
    for (int i = rtx_vec_len(pattern, 0) - 1; i >= 0; i--) {
      rtx elt = rtx_vec_elt(pattern, 0, i);
      if (code_of(elt) == SET || code_of(elt) == CLOBBER) consider(set_dest(elt));
    }
  }
}

// Generated and killed sets.  The kill of a block is the union of the
// ranges of the registers its definitions store whole; a block's own
// definitions in that range come back through its generated set.
void classic_compute_rd_local() {
  unsigned limit = gcse_regno_limit;
  std::vector<int> done_for_block(limit > unsigned(first_pseudo_register) ? limit - first_pseudo_register : 0, -1);
  std::vector<unsigned> stored;
  // Blocks in order, and the definitions of each block: walk the bits in
  // the order of the blocks' insns, so that done_for_block dedups per block.
  std::vector<std::vector<int>> bits_of_block(static_cast<size_t>(classic_rd_blocks));
  for (unsigned bit = 0; bit < classic_def_count; bit++) {
    cfg_block *b = block_for_insn(classic_bit_insn[bit]);
    fixed_bitset_set(classic_rd_gen[int(b->index)], bit);
    bits_of_block[size_t(int(b->index))].push_back(int(bit));
  }
  for (int bb = 0; bb < classic_rd_blocks; bb++)
    for (int bit : bits_of_block[size_t(bb)]) {
      stored.clear();
      classic_whole_stores(insn_pattern(classic_bit_insn[size_t(bit)]), stored);
      for (unsigned regno : stored) {
        unsigned k = regno - first_pseudo_register;
        if (done_for_block[k] == bb) continue;
        done_for_block[k] = bb;
        classic_set_range(classic_rd_kill[bb], classic_reg_first_bit[k], classic_reg_first_bit[k + 1]);
      }
    }
}

// Iterates in = union of the predecessors' out, out = gen | (in & ~kill)
// over the blocks in order until nothing changes; returns the number of
// iterations.
int classic_solve_reaching() {
  for (int bb = 0; bb < classic_rd_blocks; bb++) fixed_bitset_copy(classic_reaching_out[bb], classic_rd_gen[bb]);
  int passes = 0;
  int changed = 1;
  while (changed) {
    changed = 0;
    for (int bb = 0; bb < classic_rd_blocks; bb++) {
      fixed_bitset_union_preds(classic_reaching_in[bb], classic_reaching_out, basic_block_at(bb));
      changed |= fixed_bitset_or_andnot(classic_reaching_out[bb], classic_rd_gen[bb], classic_reaching_in[bb],
                                        classic_rd_kill[bb]);
    }
    passes++;
  }
  return passes;
}

bool classic_bit_reaches_block_p(int bit, cfg_block *b) {
  return bit >= 0 && classic_reaching_in && fixed_bitset_test(classic_reaching_in[int(b->index)], unsigned(bit));
}

// The same-block part of the reaching test: def lies before insn in its
// block and, unless it is a PARALLEL, its destination is not stored
// between.
int classic_def_reaches_in_block_p(rtx insn, rtx def) {
  rtx pattern = insn_pattern(def);
  if (code_of(pattern) == PARALLEL) return 1;
  if (code_of(pattern) == SET || code_of(pattern) == CLOBBER)
    return !reg_set_between_p(set_dest(pattern), def, insn);
  report_internal_abort("gcse.c", 3118, "def_reaches_here_p");
}

// ---------------------------------------------------------------------
// Availability.  Needs the expression table and the block sets of its
// scan; leaves, per block, the expressions computed at its end (gen) and
// those it kills without computing them again (kill).

// What an expression reads, for the kill test: its registers and its
// memory references, in the order a walk meets them.
struct classic_reads {
  std::vector<unsigned> regs;
  std::vector<rtx> mems;
};

void classic_collect_reads(rtx x, classic_reads &out) {
  for (;;) {
    if (!x) return;
    switch (code_of(x)) {
      case REG:
        out.regs.push_back(unsigned(reg_number(x)));
        return;
      case MEM:
        out.mems.push_back(x);
        x = mem_address(x);
        continue;
      case PC:
      case CC0:
      case CONST:
      case CONST_INT:
      case CONST_DOUBLE:
      case CONST_VECTOR:
      case SYMBOL_REF:
      case LABEL_REF:
      case ADDR_VEC:
      case ADDR_DIFF_VEC:
        return;
      default:
        break;
    }
    const char *fmt = rtx_format(code_of(x));
    rtx first = nullptr;
    for (int i = rtx_length(code_of(x)) - 1; i >= 0; i--) {
      if (fmt[i] == 'e') {
        if (i == 0)
          first = rtx_op(x, 0);
        else
          classic_collect_reads(rtx_op(x, i), out);
      } else if (fmt[i] == 'E') {
        for (int j = 0; j < rtx_vec_len(x, i); j++) classic_collect_reads(rtx_vec_elt(x, i, j), out);
      }
    }
    x = first;
  }
}

// Whether block b kills an expression that reads `reads`: a register
// operand that the block stores (a register without tables always), or a
// memory reference that one of the block's stores may change.
bool classic_expr_killed_p(const classic_reads &reads, cfg_block *b) {
  for (unsigned regno : reads.regs) {
    if (regno >= gcse_regno_limit) return true;
    if (block_reg_sets && fixed_bitset_test(block_reg_sets[int(b->index)], regno)) return true;
  }
  for (rtx mem : reads.mems)
    if (gcse_mem_killed_in_block_p(b, gcse_insn_count + 1, mem, 0)) return true;
  return false;
}

void classic_compute_ae_local(gcse_expr **by_index, unsigned n_exprs) {
  for (unsigned i = 0; i < n_exprs; i++)
    for (gcse_occurrence *o = by_index[i]->avail_occr; o; o = o->next)
      fixed_bitset_set(classic_ae_gen[int(block_for_insn(o->insn)->index)], i);
  std::vector<classic_reads> reads(n_exprs);
  for (unsigned i = 0; i < n_exprs; i++) classic_collect_reads(by_index[i]->expr, reads[i]);
  for (int bb = 0; bb < classic_rd_blocks; bb++) {
    cfg_block *b = basic_block_at(bb);
    for (unsigned i = 0; i < n_exprs; i++) {
      if (fixed_bitset_test(classic_ae_gen[bb], i)) continue;
      if (classic_expr_killed_p(reads[i], b)) fixed_bitset_set(classic_ae_kill[bb], i);
    }
  }
}

// Which computations of expression index reach the start of b: the
// generating blocks that a backward walk from b meets first on some path,
// before any block that kills the expression (the entry ends a path).
// `reached` lists them; *self is set when b itself is met so, around a
// loop or over an edge to itself.  One walk answers for every occurrence
// at once, so computing_insn walks once per insn, not once per
// occurrence.
void ae_reaching_blocks(int index, cfg_block *b, std::vector<cfg_block *> &reached, bool *self) {
  reached.clear();
  *self = false;
  classic_marks.begin(classic_rd_blocks);
  classic_marks.stack.push_back(b);
  while (!classic_marks.stack.empty()) {
    cfg_block *x = classic_marks.stack.back();
    classic_marks.stack.pop_back();
    for (cfg_edge *e = x->pred; e; e = e->pred_next) {
      cfg_block *p = e->src;
      if (p == entry_block || classic_marks.seen(p)) continue;
      int pi = int(p->index);
      if (p == x) {
        if (p == b && fixed_bitset_test(classic_ae_gen[pi], unsigned(index))) *self = true;
        classic_marks.mark(p);
      } else if (fixed_bitset_test(classic_ae_kill[pi], unsigned(index))) {
        classic_marks.mark(p);
      } else if (fixed_bitset_test(classic_ae_gen[pi], unsigned(index))) {
        classic_marks.mark(p);
        if (p == b)
          *self = true;
        else
          reached.push_back(p);
      } else {
        classic_marks.mark(p);
        classic_marks.stack.push_back(p);
      }
    }
  }
}

}  // namespace

// The one computation of expr whose value reaches insn, or null when none
// or several do.  An occurrence in insn's own block reaches it only from
// below insn, around a loop.
rtx computing_insn(gcse_expr *expr, rtx insn) {
  cfg_block *b = block_for_insn(insn);
  if (expr->avail_occr && !expr->avail_occr->next) {
    rtx only = expr->avail_occr->insn;
    return block_for_insn(only) == b ? nullptr : only;
  }
  std::vector<cfg_block *> reached;
  bool self = false;
  ae_reaching_blocks(expr->bitmap_index, b, reached, &self);
  // Blocks in `reached` are distinct and each holds one available
  // occurrence; mark them for the membership test below.
  classic_marks.begin(classic_rd_blocks);
  for (cfg_block *r : reached) classic_marks.mark(r);
  int insn_ordinal = gcse_insn_ordinal(insn);
  int count = 0;
  rtx found = nullptr;
  for (gcse_occurrence *o = expr->avail_occr; o; o = o->next) {
    cfg_block *ob = block_for_insn(o->insn);
    bool reaches = ob == b ? gcse_insn_ordinal(o->insn) > insn_ordinal && self : classic_marks.seen(ob);
    if (!reaches) continue;
    if (++count > 1) return nullptr;
    found = o->insn;
  }
  if (!found) report_internal_abort("gcse.c", 3012, "computing_insn");
  return found;
}

// Whether the definition def of a register may reach insn: it reaches the
// start of insn's block, or lies before insn in that block with its
// destination not stored again in between.
int def_reaches_here_p(rtx insn, rtx def) {
  if (!classic_insn_in_tables_p(def)) return 0;
  cfg_block *b = block_for_insn(insn);
  int ordinal = gcse_insn_ordinal(def);
  if (ordinal >= 0 && size_t(ordinal) < classic_ordinal_first_bit.size())
    for (int bit = classic_ordinal_first_bit[size_t(ordinal)]; bit >= 0;
         bit = classic_bit_next_same_insn[size_t(bit)])
      if (classic_bit_reaches_block_p(bit, b)) return 1;
  if (block_for_insn(def) == b && ordinal < gcse_insn_ordinal(insn)) return classic_def_reaches_in_block_p(insn, def);
  return 0;
}

// The number of definitions of the register whose list starts at *pos
// that reach insn, when each of them sets the register whole to insn's
// own source; 0 when none reaches, or when one that reaches sets it to
// anything else (or only in part, or in a PARALLEL).  *pos is left at the
// last reaching definition.
static int gcse_other_defs_harmless(reg_def_entry **pos, rtx insn) {
  rtx src = set_src(insn_pattern(insn));
  int count = 0;
  for (reg_def_entry *e = *pos; e; e = e->next) {
    if (!insn_p(e->insn) || insn_deleted_p(e->insn)) continue;
    // A definition the tables do not know was made by this sub-pass in
    // some other way than a copy of our own: refuse.
    if (!classic_insn_in_tables_p(e->insn)) return 0;
    if (!def_reaches_here_p(insn, e->insn)) continue;
    count++;
    rtx pattern = insn_pattern(e->insn);
    if (code_of(pattern) != SET || code_of(set_dest(pattern)) != REG) return 0;
    if (!rtx_equal_p(set_src(pattern), src)) return 0;
    *pos = e;
  }
  return count;
}

// Replaces insn's source, an expression fully available at insn, by a
// register that holds its value: the source register of the computing
// insn when a previous replacement turned that into a copy, or its
// destination, when no other value of that register reaches insn;
// otherwise a fresh pseudo copied from the destination right after the
// computation.  Returns 1 when insn changed.
int handle_avail_expr(rtx insn, gcse_expr *expr) {
  rtx computer = computing_insn(expr, insn);
  if (!computer) return 0;
  // The computation's SET: a plain SET (its source may already be a copy
  // made by an earlier replacement), or the one SET of a PARALLEL that
  // computes the expression.  Several live SETs, or a single set that is
  // another member of the PARALLEL, give no register to take.
  rtx cset = code_of(insn_pattern(computer)) == SET ? insn_pattern(computer)
                                                       : pattern_single_set(computer, insn_pattern(computer));
  if (!cset) return 0;
  if (cset != insn_pattern(computer) && !expr_equiv_p(set_src(cset), expr->expr)) return 0;
  if (code_of(set_src(cset)) != REG && !expr_equiv_p(set_src(cset), expr->expr)) return 0;
  rtx iset = insn_pattern(insn);
  machine_mode mode = mode_of(set_dest(iset));

  rtx use = nullptr;
  bool use_src = false;
  rtx csrc = set_src(cset);
  if (code_of(csrc) == REG && mode_of(csrc) == mode) {
    unsigned regno = unsigned(reg_number(csrc));
    reg_def_entry *list = regno < gcse_regno_limit ? reg_def_list(regno) : nullptr;
    bool lone = list && !list->next && classic_insn_in_tables_p(list->insn);
    if (regno >= gcse_regno_limit || lone || (list && gcse_other_defs_harmless(&list, insn))) {
      use = csrc;
      use_src = true;
    }
  }
  rtx cdest = set_dest(cset);
  if (!use) {
    if (code_of(cdest) != REG) return 0;
    unsigned regno = unsigned(reg_number(cdest));
    if (regno >= gcse_regno_limit) report_internal_abort("gcse.c", 3210, "handle_avail_expr");
    reg_def_entry *list = reg_def_list(regno);
    // A lone definition must be the computation itself; anything else means
    // the table does not know every store of the register.
    bool lone = list && !list->next && list->insn == computer;
    if (mode_of(cdest) == mode && list && (lone || gcse_other_defs_harmless(&list, insn))) use = cdest;
  }

  if (use) {
    int ok = validate_change(insn, &set_src(iset), use, false);
    if (ok) {
      gcse_replacement_count++;
      if (gcse_dump) {
        std::fprintf(gcse_dump, "GCSE: Replacing the source in insn %d with", insn_uid(insn));
        std::fprintf(gcse_dump, " reg %d %s insn %d\n", reg_number(use), use_src ? "from" : "set in",
                     insn_uid(computer));
      }
    }
    return ok;
  }

  // The copy goes right after the computation, inside its block: only a
  // plain insn that the flow does not leave sideways can take one.
  if (code_of(computer) != INSN || code_of(cdest) != REG || mode_of(cdest) != mode) return 0;
  rtx fresh = gen_reg_rtx(mode);
  rtx copy = emit_insn_after(gen_rtx_fmt_ee(SET, VOID, fresh, cdest), computer);
  reg_def_table_add(unsigned(reg_number(fresh)), copy);
  gcse_new_insn_count++;
  if (gcse_dump) {
    std::fprintf(gcse_dump, "GCSE: Creating insn %d to copy value of reg %d", insn_uid(copy), reg_number(cdest));
    std::fprintf(gcse_dump, ", computed in insn %d,\n", insn_uid(computer));
    std::fprintf(gcse_dump, "      into newly allocated reg %d\n", reg_number(fresh));
  }
  int ok = validate_change(insn, &set_src(iset), fresh, false);
  if (ok) {
    gcse_replacement_count++;
    if (gcse_dump) {
      std::fprintf(gcse_dump, "GCSE: Replacing the source in insn %d with reg %d ", insn_uid(insn),
                   reg_number(fresh));
      std::fprintf(gcse_dump, "set in insn %d\n", insn_uid(computer));
    }
  }
  return ok;
}

// Walks every block but the first in order, with the running block sets,
// and hands each insn whose source is available at its block's start and
// untouched since to handle_avail_expr.  Insns this sub-pass made store
// only registers no expression mentions and are passed over.
static int classic_gcse_blocks() {
  int changed = 0;
  for (int bb = 1; bb < classic_rd_blocks; bb++) {
    cfg_block *b = basic_block_at(bb);
    gcse_reset_block_sets();
    for (rtx insn = b->head; insn; insn = insn_next(insn)) {
      if (code_of(insn) == INSN && insn_uid(insn) < classic_uid_limit) {
        rtx pat = insn_pattern(insn);
        if (code_of(pat) == SET && code_of(set_dest(pat)) == REG &&
            reg_number(set_dest(pat)) >= first_pseudo_register) {
          rtx src = set_src(pat);
          gcse_expr *expr;
          if (gcse_expr_candidate_p(src) && !classic_mentions_stack_pointer(src) &&
              (expr = gcse_lookup_expr(&gcse_expr_table, src)) != nullptr &&
              fixed_bitset_test(classic_ae_in[bb], unsigned(expr->bitmap_index)) &&
              gcse_operands_untouched_p(src, insn))
            changed |= handle_avail_expr(insn, expr);
        }
      }
      if (insn_p(insn) && insn_uid(insn) < classic_uid_limit) gcse_record_insn_sets(insn);
      if (insn == b->end) break;
    }
  }
  return changed;
}

// One classic global CSE pass: the expression table, reaching
// definitions, availability, then the replacements.  Needs the insn
// tables of the pass and the register definition table; leaves the graph
// as it was and frees everything it made.  Returns non-zero when an insn
// changed.
int classic_gcse_pass(int pass) {
  gcse_replacement_count = 0;
  gcse_new_insn_count = 0;
  classic_uid_limit = insn_uid_limit();
  classic_rd_blocks = basic_block_count;
  gcse_alloc_hash_table(&gcse_expr_table, gcse_insn_count, 0);
  gcse_build_table(&gcse_expr_table);
  if (gcse_dump) gcse_dump_table(gcse_dump, "Expression", &gcse_expr_table);

  int changed = 0;
  unsigned n_exprs = gcse_expr_table.n_elems;
  if (n_exprs > 0) {
    classic_number_definitions();
    unsigned n_bits = classic_def_count;
    classic_rd_kill = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_bits);
    classic_rd_gen = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_bits);
    classic_reaching_in = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_bits);
    classic_reaching_out = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_bits);
    classic_compute_rd_local();
    int passes = classic_solve_reaching();
    if (gcse_dump) std::fprintf(gcse_dump, "reaching def computation: %d passes\n", passes);

    gcse_expr **by_index = gcse_index_table(&gcse_expr_table);
    classic_ae_kill = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_exprs);
    classic_ae_gen = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_exprs);
    classic_ae_in = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_exprs);
    classic_ae_out = fixed_bitset_vector_alloc(unsigned(classic_rd_blocks), n_exprs);
    classic_compute_ae_local(by_index, n_exprs);
    solve_available_expressions(classic_ae_gen, classic_ae_kill, classic_ae_out, classic_ae_in);
    std::free(by_index);

    changed = classic_gcse_blocks();

    for (fixed_bitset ***v : {&classic_ae_kill, &classic_ae_gen, &classic_ae_in, &classic_ae_out, &classic_rd_kill,
                              &classic_rd_gen, &classic_reaching_in, &classic_reaching_out}) {
      std::free(*v);
      *v = nullptr;
    }
    classic_reg_first_bit.clear();
    classic_bit_insn.clear();
    classic_bit_next_same_insn.clear();
    classic_ordinal_first_bit.clear();
    classic_def_count = 0;
  }
  gcse_free_hash_table(&gcse_expr_table);
  if (gcse_dump) {
    std::fprintf(gcse_dump, "\n");
    std::fprintf(gcse_dump, "GCSE of %s, pass %d: %d bytes needed, %d substs,", classic_function_name(), pass,
                 gcse_bytes_used, gcse_replacement_count);
    std::fprintf(gcse_dump, "%d insns created\n", gcse_new_insn_count);
  }
  return changed;
}

// ---------------------------------------------------------------------
// Code hoisting.  Runs last in a pass, on fresh insn tables, with its own
// scan of the expression table; the records' reaching registers start
// null.  It leaves the flow graph as it was: computations go to the ends
// of existing blocks.

namespace {

fixed_bitset **hoist_antic;
fixed_bitset **hoist_transp;
fixed_bitset **hoist_comp;
fixed_bitset **hoist_transpout;
fixed_bitset **hoist_vbein;
fixed_bitset **hoist_vbeout;
fixed_bitset **hoist_exprs;
int hoist_blocks;
// The dominator tree: per block its immediate dominator (-1 for none) and
// its children.
std::vector<int> hoist_idom;
std::vector<std::vector<int>> hoist_children;

// Whether an expression is the load of a constant-pool entry, whose value
// no insn changes.
bool hoist_constant_pool_load_p(rtx x) {
  return code_of(x) == MEM && code_of(mem_address(x)) == SYMBOL_REF && symbol_pool_p(mem_address(x));
}

bool hoist_mentions_mem_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == MEM) return true;
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      if (hoist_mentions_mem_p(rtx_op(x, i))) return true;
    } else if (fmt[i] == 'E') {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (hoist_mentions_mem_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

// Transparent at the end of a block: a computation placed at the end of a
// block that ends with a call may go before the call's parameter loads,
// ahead of what the call does to memory, so nothing that reads memory is
// transparent there except a constant-pool load.  Where exactly the
// computation goes is checked again when it is placed
// (insert_insn_end_bb_ok_p).
void hoist_compute_transpout(gcse_expr **by_index, unsigned n_exprs) {
  fixed_bitset_vector_ones(hoist_transpout, unsigned(hoist_blocks));
  // What each expression reads, once: then per block only the end is
  // looked at.
  fixed_bitset *never = fixed_bitset_alloc(n_exprs);
  fixed_bitset *not_past_call = fixed_bitset_alloc(n_exprs);
  for (unsigned i = 0; i < n_exprs; i++) {
    rtx x = by_index[i]->expr;
    if (classic_mentions_stack_pointer(x)) fixed_bitset_set(never, i);
    if (hoist_mentions_mem_p(x) && !hoist_constant_pool_load_p(x)) fixed_bitset_set(not_past_call, i);
  }
  for (int bb = 0; bb < hoist_blocks; bb++) {
    fixed_bitset_andnot(hoist_transpout[bb], hoist_transpout[bb], never);
    if (code_of(basic_block_at(bb)->end) == CALL_INSN)
      fixed_bitset_andnot(hoist_transpout[bb], hoist_transpout[bb], not_past_call);
  }
  std::free(never);
  std::free(not_past_call);
}

// An expression that may trap must not be computed where the program
// would not have computed it.  Very busy expressions already require a
// computation on every path, but a call may never return and an abnormal
// edge may enter from anywhere: such an expression is neither
// anticipated nor transparent in a block that holds a call or is entered
// by an abnormal edge.
void hoist_narrow_trapping(gcse_expr **by_index, unsigned n_exprs) {
  fixed_bitset *trapping = fixed_bitset_alloc(n_exprs);
  bool any = false;
  for (unsigned i = 0; i < n_exprs; i++)
    if (may_trap_p(by_index[i]->expr)) {
      fixed_bitset_set(trapping, i);
      any = true;
    }
  if (any)
    for (int bb = 0; bb < hoist_blocks; bb++) {
      cfg_block *b = basic_block_at(bb);
      bool narrow = false;
      for (cfg_edge *e = b->pred; e && !narrow; e = e->pred_next)
        if (e->flags & EDGE_COMPLEX) narrow = true;
      for (rtx insn = b->head; insn && !narrow; insn = insn_next(insn)) {
        if (code_of(insn) == CALL_INSN) narrow = true;
        if (insn == b->end) break;
      }
      if (narrow) {
        fixed_bitset_andnot(hoist_antic[bb], hoist_antic[bb], trapping);
        fixed_bitset_andnot(hoist_transp[bb], hoist_transp[bb], trapping);
      }
    }
  std::free(trapping);
}

// Very busy expressions, from empty sets up: in = antic | (out & transp),
// out = the intersection of the successors' in.  Nothing is very busy at
// the end of a block that may leave the function (or has no successor):
// the path out computes nothing.  The last block's out stays empty.
int hoist_compute_vbeinout() {
  fixed_bitset_vector_zero(hoist_vbein, unsigned(hoist_blocks));
  fixed_bitset_vector_zero(hoist_vbeout, unsigned(hoist_blocks));
  int passes = 0;
  int changed = 1;
  while (changed) {
    changed = 0;
    for (int bb = hoist_blocks - 1; bb >= 0; bb--) {
      changed |= fixed_bitset_or_and(hoist_vbein[bb], hoist_antic[bb], hoist_vbeout[bb], hoist_transp[bb]);
      if (bb != hoist_blocks - 1) {
        cfg_block *b = basic_block_at(bb);
        bool leaves = !b->succ;
        for (cfg_edge *e = b->succ; e; e = e->succ_next)
          if (e->dest == exit_block) leaves = true;
        if (leaves)
          fixed_bitset_zero(hoist_vbeout[bb]);
        else
          fixed_bitset_intersect_succs(hoist_vbeout[bb], hoist_vbein, b);
      }
    }
    passes++;
  }
  return passes;
}

// Dominator-tree intervals: h dominates d when d's preorder number lies in
// h's interval.
std::vector<int> hoist_pre, hoist_last;

void hoist_compute_dominators() {
  hoist_idom.assign(size_t(hoist_blocks), -1);
  compute_dominators(hoist_idom.data(), nullptr, 0);
  hoist_children.assign(size_t(hoist_blocks), {});
  for (int bb = 0; bb < hoist_blocks; bb++)
    if (hoist_idom[size_t(bb)] >= 0 && hoist_idom[size_t(bb)] != bb)
      hoist_children[size_t(hoist_idom[size_t(bb)])].push_back(bb);
  hoist_pre.assign(size_t(hoist_blocks), -1);
  hoist_last.assign(size_t(hoist_blocks), -1);
  int counter = 0;
  std::vector<std::pair<int, size_t>> stack;
  for (int root = 0; root < hoist_blocks; root++) {
    if (hoist_idom[size_t(root)] >= 0 && hoist_idom[size_t(root)] != root) continue;
    hoist_pre[size_t(root)] = counter++;
    stack.emplace_back(root, 0);
    while (!stack.empty()) {
      auto &[node, next] = stack.back();
      if (next < hoist_children[size_t(node)].size()) {
        int child = hoist_children[size_t(node)][next++];
        hoist_pre[size_t(child)] = counter++;
        stack.emplace_back(child, 0);
      } else {
        hoist_last[size_t(node)] = counter - 1;
        stack.pop_back();
      }
    }
  }
}

// Whether h strictly dominates d.
bool hoist_dominates_p(int h, int d) {
  return h != d && hoist_pre[size_t(d)] > hoist_pre[size_t(h)] && hoist_pre[size_t(d)] <= hoist_last[size_t(h)];
}

// The blocks that a value computed at the end of h could reach with
// expression index unchanged and not computed again: a forward walk from
// h that passes only blocks transparent for the expression and not
// computing it.  Every block that hoist_reaches_p accepts for h is among
// the blocks the walk meets, since each block between h and it is one
// the backward walk passes.  The blocks met that h dominates and that
// anticipate the expression are added to `out`.
void hoist_forward_candidates(cfg_block *h, int index, std::vector<int> &out) {
  classic_marks.begin(hoist_blocks);
  classic_marks.mark(h);
  classic_marks.stack.push_back(h);
  int hb = int(h->index);
  while (!classic_marks.stack.empty()) {
    cfg_block *x = classic_marks.stack.back();
    classic_marks.stack.pop_back();
    for (cfg_edge *e = x->succ; e; e = e->succ_next) {
      cfg_block *d = e->dest;
      if (d == exit_block || classic_marks.seen(d)) continue;
      classic_marks.mark(d);
      int db = int(d->index);
      if (fixed_bitset_test(hoist_antic[db], unsigned(index)) && hoist_dominates_p(hb, db)) out.push_back(db);
      if (!fixed_bitset_test(hoist_comp[db], unsigned(index)) && fixed_bitset_test(hoist_transp[db], unsigned(index)))
        classic_marks.stack.push_back(d);
    }
  }
}

}  // namespace

// Whether the value of expression index computed at the end of block h
// reaches the start of block b on every path: walking back from b, each
// path meets h before the entry, and no block on the way computes the
// expression or changes its operands.
static bool hoist_reaches_p(cfg_block *h, int index, cfg_block *b) {
  classic_marks.begin(hoist_blocks);
  classic_marks.stack.push_back(b);
  while (!classic_marks.stack.empty()) {
    cfg_block *x = classic_marks.stack.back();
    classic_marks.stack.pop_back();
    for (cfg_edge *e = x->pred; e; e = e->pred_next) {
      cfg_block *p = e->src;
      if (p == entry_block) return false;
      if (p == h || classic_marks.seen(p)) continue;
      int pi = int(p->index);
      if (fixed_bitset_test(hoist_comp[pi], unsigned(index))) return false;
      if (!fixed_bitset_test(hoist_transp[pi], unsigned(index))) return false;
      classic_marks.mark(p);
      classic_marks.stack.push_back(p);
    }
  }
  return true;
}

// For each block h in order: the expressions very busy and transparent at
// its end that reach, from its end, at least two blocks it dominates and
// that anticipate them are computed once at the end of h into the
// expression's reaching register, and those blocks' computations become
// copies of it.  The computation at h is inserted after the first copy
// the recogniser accepts.
void hoist_code() {
  fixed_bitset_vector_zero(hoist_exprs, unsigned(hoist_blocks));
  gcse_expr **by_index = gcse_index_table(&gcse_expr_table);
  unsigned n_exprs = gcse_expr_table.n_elems;
  fixed_bitset *candidates = fixed_bitset_alloc(n_exprs);
  std::vector<int> dominated;
  std::vector<int> reach_count(n_exprs, 0);
  std::vector<std::pair<int, int>> reaching;  // (expression, block)
  for (int hb = 0; hb < hoist_blocks; hb++) {
    cfg_block *h = basic_block_at(hb);
    fixed_bitset_and(candidates, hoist_vbeout[hb], hoist_transpout[hb]);
    reaching.clear();
    for (unsigned w = 0; w < candidates->size; w++)
      for (uint32_t bits = candidates->elms[w]; bits; bits &= bits - 1) {
        unsigned i = w * 32 + unsigned(__builtin_ctz(bits));
        dominated.clear();
        hoist_forward_candidates(h, int(i), dominated);
        for (int db : dominated)
          if (hoist_reaches_p(h, int(i), basic_block_at(db))) {
            reach_count[i]++;
            reaching.emplace_back(int(i), db);
          }
      }
    bool any = false;
    for (auto &[i, db] : reaching)
      if (reach_count[size_t(i)] > 1) {
        fixed_bitset_set(hoist_exprs[hb], unsigned(i));
        any = true;
      }
    if (any) {
      std::sort(reaching.begin(), reaching.end());
      int inserted_for = -1;
      int refused_for = -1;
      for (auto &[i, db] : reaching) {
        if (reach_count[size_t(i)] <= 1) continue;
        gcse_expr *expr = by_index[i];
        cfg_block *d = basic_block_at(db);
        gcse_occurrence *occr = expr->antic_occr;
        while (occr && block_for_insn(occr->insn) != d) occr = occr->next;
        if (!occr) report_internal_abort("gcse.c", 5940, "hoist_code");
        rtx insn = occr->insn;
        rtx set = code_of(insn_pattern(insn)) == SET ? insn_pattern(insn) : pattern_single_set(insn, insn_pattern(insn));
        if (!set) report_internal_abort("gcse.c", 5946, "hoist_code");
        // A PARALLEL whose single live SET is another member computes
        // something else there.  (A plain SET may already copy the
        // reaching register, put there for a block that h dominates.)
        if (set != insn_pattern(insn) && !expr_equiv_p(set_src(set), expr->expr)) continue;
        if (!expr->reaching_reg) expr->reaching_reg = gen_reg_rtx(mode_of(set_dest(set)));
        if (mode_of(expr->reaching_reg) != mode_of(set_dest(set))) continue;
        // The computation must fit at the end of h before anything changes.
        if (refused_for == i) continue;
        if (inserted_for != i && !insert_insn_end_bb_ok_p(expr, h)) {
          refused_for = i;
          continue;
        }
        if (validate_change(insn, &set_src(set), expr->reaching_reg, false)) {
          occr->deleted = 1;
          if (inserted_for != i) {
            insert_insn_end_bb(expr, h);
            inserted_for = i;
          }
        }
      }
    }
    for (auto &[i, db] : reaching) reach_count[size_t(i)] = 0;
  }
  std::free(candidates);
  std::free(by_index);
}

// One code-hoisting pass over the expression table.  Needs the insn
// tables of the pass; frees everything it made.  Reports no change: the
// insns it rewrites are copies of values already computed.
int hoist_pass() {
  classic_uid_limit = insn_uid_limit();
  hoist_blocks = basic_block_count;
  gcse_alloc_hash_table(&gcse_expr_table, gcse_insn_count, 0);
  gcse_build_table(&gcse_expr_table);
  if (gcse_dump) gcse_dump_table(gcse_dump, "Code Hosting Expressions", &gcse_expr_table);
  unsigned n_exprs = gcse_expr_table.n_elems;
  if (n_exprs > 0) {
    unsigned n = unsigned(hoist_blocks);
    hoist_antic = fixed_bitset_vector_alloc(n, n_exprs);
    hoist_transp = fixed_bitset_vector_alloc(n, n_exprs);
    hoist_comp = fixed_bitset_vector_alloc(n, n_exprs);
    hoist_transpout = fixed_bitset_vector_alloc(n, n_exprs);
    hoist_vbein = fixed_bitset_vector_alloc(n, n_exprs);
    hoist_vbeout = fixed_bitset_vector_alloc(n, n_exprs);
    hoist_exprs = fixed_bitset_vector_alloc(n, n_exprs);

    gcse_local_properties(&gcse_expr_table, hoist_transp, hoist_comp, hoist_antic, 0);
    gcse_expr **by_index = gcse_index_table(&gcse_expr_table);
    hoist_compute_transpout(by_index, n_exprs);
    hoist_narrow_trapping(by_index, n_exprs);
    std::free(by_index);
    int passes = hoist_compute_vbeinout();
    if (gcse_dump) std::fprintf(gcse_dump, "hoisting vbeinout computation: %d passes\n", passes);
    hoist_compute_dominators();
    if (gcse_dump) std::fprintf(gcse_dump, "\n");

    hoist_code();

    for (fixed_bitset ***v :
         {&hoist_antic, &hoist_transp, &hoist_comp, &hoist_transpout, &hoist_vbein, &hoist_vbeout, &hoist_exprs}) {
      std::free(*v);
      *v = nullptr;
    }
    hoist_idom.clear();
    hoist_children.clear();
    hoist_pre.clear();
    hoist_last.clear();
  }
  gcse_free_hash_table(&gcse_expr_table);
  return 0;
}
