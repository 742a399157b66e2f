// Partial redundancy elimination over the edges of the flow graph, and the
// load motion that rides on it.
//
// Lazy code motion decides, from the local properties of every block, on
// which edges each expression of the expression table must be computed and
// in which blocks its first computation becomes redundant.  A redundant
// computation is replaced by a copy from the expression's reaching
// register; every inserted computation, and every existing computation
// that reaches a replaced one, stores its value into that register.
//
// Load motion: a simple memory location (not volatile, not BLKmode, at an
// address that does not vary) that is only ever loaded into registers and
// stored from plain operands is not killed by its own stores; instead each
// such store is rewritten to pass its value through the load's reaching
// register, so that a later load can become a copy of the register.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/expr.h"
#include "expand/optabs.h"
#include "opt/gcse.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgrtl.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/lcm.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "tree/tree.h"

load_motion_entry *load_motion_list;

// ---------------------------------------------------------------------
// State of one redundancy-elimination pass.  Everything here is set up by
// pre_pass and released before it returns.

static fixed_bitset **pre_transp;      // blocks x expressions: operands unchanged
static fixed_bitset **pre_comp;        // blocks x expressions: computed, available at the end
static fixed_bitset **pre_insert_map;  // edges x expressions, from lazy code motion
static fixed_bitset **pre_delete_map;  // blocks x expressions, from lazy code motion
static edge_index *pre_edges;
static gcse_expr **pre_index_map;      // bitmap index -> record
static fixed_bitset *pre_redundant;    // insn ordinals whose source was replaced
static unsigned pre_n_exprs;

static const char *pre_function_name() {
  if (!current_function_tree || !decl_name(current_function_tree)) return "";
  return identifier_text(decl_name(current_function_tree));
}

// The block an occurrence's insn belongs to.
static cfg_block *pre_block_of(rtx insn) {
  cfg_block *b = block_for_insn(insn);
  if (!b) report_internal_abort("gcse.c", 5201, "pre_block_of");
  return b;
}

static void pre_free_vector(fixed_bitset **&v) {
  std::free(v);
  v = nullptr;
}

// Calls fn (bit) for every bit set in b, lowest first.
template <typename Fn>
static void pre_for_each_bit(const fixed_bitset *b, Fn fn) {
  for (unsigned w = 0; w < b->size; w++) {
    uint32_t word = b->elms[w];
    while (word) {
      unsigned bit = unsigned(__builtin_ctz(word));
      word &= word - 1;
      unsigned index = w * 32 + bit;
      if (index < b->n_bits) fn(index);
    }
  }
}

// Whether x mentions a hard register other than the frame and argument
// pointers (which no insn of the body changes, no call clobbers and no
// push steps), or a memory reference.
static bool pre_mentions_hard_reg_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == REG) {
    int regno = reg_number(x);
    return hard_regno_p(regno) && regno != frame_pointer_regnum && regno != hard_frame_pointer_regnum &&
           regno != arg_pointer_regnum;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (pre_mentions_hard_reg_p(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (pre_mentions_hard_reg_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

static bool pre_mentions_mem_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == MEM) return true;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (pre_mentions_mem_p(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (pre_mentions_mem_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

// Gives insn a REG_LABEL note for every label of x taken by a LABEL_REF
// that is not non-local, counting the label's use, so that the label stays
// while the new insn refers to it.
static void pre_note_label_refs(rtx x, rtx insn) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == LABEL_REF && !volatile_flag(x)) {
    rtx label = label_ref_label(x);
    if (!lookup_reg_note(insn, REG_LABEL, label)) {
      insn_reg_notes(insn) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LABEL), label, insn_reg_notes(insn));
      if (code_of(label) == CODE_LABEL) label_uses(label)++;
    }
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      pre_note_label_refs(rtx_op(x, i), insn);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) pre_note_label_refs(rtx_vec_elt(x, i, j), insn);
    }
  }
}

// ---------------------------------------------------------------------
// Making computations of an expression.  These need the record's reaching
// register; they are shared with code hoisting.

rtx process_insert_insn(gcse_expr *expr) {
  rtx reg = expr->reaching_reg;
  rtx exp = copy_rtx(expr->expr);
  push_insn_sequence();
  if (pred_general(exp, mode_of(reg))) {
    emit_move_insn(reg, exp);
  } else {
    rtx insn = emit_insn(gen_rtx_fmt_ee(SET, VOID, reg, exp));
    if (insn_is_invalid(insn)) report_internal_abort("gcse.c", 4749, "process_insert_insn");
  }
  rtx pattern = pending_insns_as_sequence();
  pop_insn_sequence();
  return pattern;
}

// Where a computation placed "at the end of block" goes: before `*before`
// or after `*after` (one of them is set).  The computation must then see
// the values the block has at its end, so a placement before the block's
// last insns is refused (false) when one of those insns changes what the
// expression reads: a register it mentions, memory when it reads memory,
// anything a call clobbers.  The computation itself stores only its
// reaching register (a pseudo) and scratch registers: a SET that needs a
// hard-register clobber is not a candidate.
static bool pre_end_insert_point(gcse_expr *expr, cfg_block *block, rtx *before, rtx *after) {
  rtx insn = block->end;
  *before = *after = nullptr;
  bool several = block->succ && (block->succ->succ_next || (block->succ->flags & EDGE_ABNORMAL));
  rtx at = nullptr;
  if (code_of(insn) == JUMP_INSN || (code_of(insn) == INSN && several)) {
    at = insn;
    rtx_code pc = code_of(insn_pattern(insn));
    if (code_of(insn) == JUMP_INSN && (pc == ADDR_VEC || pc == ADDR_DIFF_VEC)) at = prev_real_insn(insn);
  } else if (code_of(insn) == CALL_INSN && several) {
    at = find_first_parameter_load(insn, block->head);
    while (at && (code_of(at) == CODE_LABEL || basic_block_note_p(at))) at = insn_next(at);
  } else {
    *after = insn;
    return true;
  }
  if (!at || !insn_p(at)) return false;
  rtx x = expr->expr;
  if (pre_mentions_hard_reg_p(x)) return false;
  bool reads_mem = pre_mentions_mem_p(x);
  // Every insn from `at` to the end must leave the expression's operands
  // alone; `at` must lie in the block.
  for (rtx i = insn;; i = insn_prev(i)) {
    if (!i) return false;
    if (insn_p(i)) {
      if (code_of(i) == CALL_INSN && reads_mem) return false;
      struct store_check {
        rtx x;
        bool reads_mem;
        bool bad;
      } check = {x, reads_mem, false};
      walk_pattern_stores(
          insn_pattern(i),
          [](rtx dest, rtx, void *data) {
            auto *c = static_cast<store_check *>(data);
            while (code_of(dest) == SUBREG || code_of(dest) == STRICT_LOW_PART || code_of(dest) == ZERO_EXTRACT ||
                   code_of(dest) == SIGN_EXTRACT)
              dest = rtx_op(dest, 0);
            if (code_of(dest) == MEM) {
              if (c->reads_mem) c->bad = true;
            } else if (code_of(dest) == REG) {
              if (reg_overlap_mentioned_p(dest, c->x)) c->bad = true;
            } else if (code_of(dest) != SCRATCH && code_of(dest) != PC && code_of(dest) != CC0) {
              c->bad = true;
            }
          },
          &check);
      if (check.bad) return false;
    }
    if (i == at) break;
    if (i == block->head) return false;
  }
  *before = at;
  return true;
}

int insert_insn_end_bb_ok_p(gcse_expr *expr, cfg_block *block) {
  rtx before, after;
  return pre_end_insert_point(expr, block, &before, &after);
}

static void pre_record_new_def(rtx dest, rtx, void *data) {
  if (code_of(dest) == REG && !hard_regno_p(reg_number(dest)))
    reg_def_table_add(unsigned(reg_number(dest)), static_cast<rtx>(data));
}

// Places a computation of expr into its reaching register at the end of
// block (see pre_end_insert_point); the caller has made sure the place is
// sound (insert_insn_end_bb_ok_p).
void insert_insn_end_bb(gcse_expr *expr, cfg_block *block) {
  rtx before, after;
  if (!pre_end_insert_point(expr, block, &before, &after)) report_internal_abort("gcse.c", 4800, "insert_insn_end_bb");
  rtx pattern = process_insert_insn(expr);
  rtx new_insn = before ? emit_insn_before(pattern, before) : emit_insn_after(pattern, after);
  if (code_of(pattern) == SEQUENCE) {
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
      rtx insn = rtx_vec_elt(pattern, 0, i);
      pre_note_label_refs(insn_pattern(insn), insn);
      walk_pattern_stores(insn_pattern(insn), pre_record_new_def, insn);
    }
  } else {
    pre_note_label_refs(pattern, new_insn);
    reg_def_table_add(unsigned(reg_number(expr->reaching_reg)), new_insn);
  }
  gcse_new_insn_count++;
  if (gcse_dump) {
    std::fprintf(gcse_dump, "PRE/HOIST: end of bb %d, insn %d, ", int(block->index), insn_uid(new_insn));
    std::fprintf(gcse_dump, "copying expression %d to reg %d\n", expr->bitmap_index,
                 reg_number(expr->reaching_reg));
  }
}

// ---------------------------------------------------------------------
// Properties: transparency, local availability and anticipatability from
// the table, narrowed for expressions that may trap, then lazy code motion.
// Leaves pre_transp and pre_comp (still needed by the reach test), the
// edge index and the two maps.

// A computation that may trap must not run where the original program
// would not have reached it: not in or through a block entered by an
// abnormal edge, and not ahead of a call (which may never return) that
// preceded it in its block.
static void pre_narrow_trapping(gcse_expr **index_map, fixed_bitset **antloc) {
  unsigned n = pre_n_exprs;
  fixed_bitset *trapping = fixed_bitset_alloc(n);
  bool any = false;
  for (unsigned k = 0; k < n; k++)
    if (may_trap_p(index_map[k]->expr)) {
      fixed_bitset_set(trapping, k);
      any = true;
    }
  if (any) {
    int blocks = basic_block_count;
    std::vector<int> first_call(size_t(blocks), -1);
    for (int bi = 0; bi < blocks; bi++) {
      cfg_block *b = basic_block_at(bi);
      for (cfg_edge *e = b->pred; e; e = e->pred_next)
        if (e->flags & EDGE_COMPLEX) {
          fixed_bitset_andnot(antloc[bi], antloc[bi], trapping);
          fixed_bitset_andnot(pre_transp[bi], pre_transp[bi], trapping);
          break;
        }
      for (rtx insn = b->head;; insn = insn_next(insn)) {
        if (code_of(insn) == CALL_INSN) {
          first_call[size_t(bi)] = gcse_insn_ordinal(insn);
          break;
        }
        if (insn == b->end) break;
      }
      if (first_call[size_t(bi)] >= 0) fixed_bitset_andnot(pre_transp[bi], pre_transp[bi], trapping);
    }
    for (unsigned k = 0; k < n; k++) {
      if (!fixed_bitset_test(trapping, k)) continue;
      for (gcse_occurrence *o = index_map[k]->antic_occr; o; o = o->next) {
        int bi = pre_block_of(o->insn)->index;
        if (first_call[size_t(bi)] >= 0 && first_call[size_t(bi)] < gcse_insn_ordinal(o->insn))
          fixed_bitset_reset(antloc[bi], k);
      }
    }
  }
  std::free(trapping);
}

static void pre_compute_properties(gcse_expr **index_map) {
  unsigned blocks = unsigned(basic_block_count), n = pre_n_exprs;
  fixed_bitset **antloc = fixed_bitset_vector_alloc(blocks, n);
  fixed_bitset **kill = fixed_bitset_vector_alloc(blocks, n);
  gcse_local_properties(&gcse_expr_table, pre_transp, pre_comp, antloc, 0);
  pre_narrow_trapping(index_map, antloc);
  for (unsigned b = 0; b < blocks; b++) {
    fixed_bitset_or(kill[b], pre_comp[b], pre_transp[b]);
    fixed_bitset_not(kill[b], kill[b]);
  }
  pre_edges = lazy_code_motion(int(n), pre_transp, pre_comp, antloc, kill, &pre_insert_map, &pre_delete_map);
  std::free(kill);
  std::free(antloc);
}

// Expressions taken out of the transformation before anything changed:
// none of their computations is replaced, so nothing is inserted for them.
static std::vector<unsigned char> pre_dropped;
// Per expression, whether some computation was replaced (set by pre_delete):
// only then are computations inserted and copies made for it.
static std::vector<unsigned char> pre_replaced;

// Refuses, before anything changes, the insertions that cannot be made
// soundly: on an edge into the exit block or a fake edge (there is no
// place for them), and on an abnormal edge, which gets its computation at
// the end of its source block instead, when that place is unsound or the
// expression may trap (it would then run on the source's other edges too).
// An expression refused this way is left entirely alone.
static void pre_refuse_unplaceable() {
  pre_dropped.assign(pre_n_exprs, 0);
  // The first occurrence to be replaced of each expression, found once.
  std::vector<gcse_occurrence *> deletable(pre_n_exprs, nullptr);
  std::vector<unsigned char> looked(pre_n_exprs, 0);
  for (int x = 0; x < pre_edges->num_edges; x++) {
    cfg_edge *e = pre_edges->edges[x];
    bool nowhere = e->dest == exit_block || (e->flags & EDGE_FAKE);
    if (!nowhere && !(e->flags & EDGE_ABNORMAL)) continue;
    pre_for_each_bit(pre_insert_map[x], [&](unsigned k) {
      if (k >= pre_n_exprs || pre_dropped[k]) return;
      gcse_expr *expr = pre_index_map[k];
      if (nowhere) {
        pre_dropped[k] = 1;
        return;
      }
      if (!looked[k]) {
        looked[k] = 1;
        for (gcse_occurrence *o = expr->antic_occr; o && !deletable[k]; o = o->next)
          if (fixed_bitset_test(pre_delete_map[pre_block_of(o->insn)->index], k)) deletable[k] = o;
      }
      gcse_occurrence *o = deletable[k];
      if (!o) return;  // nothing is replaced, nothing inserted
      if (may_trap_p(expr->expr)) {
        pre_dropped[k] = 1;
        return;
      }
      if (!expr->reaching_reg) {
        rtx set = insn_single_set(o->insn);
        if (!set) report_internal_abort("gcse.c", 4700, "pre_delete");
        expr->reaching_reg = gen_reg_rtx(mode_of(set_dest(set)));
      }
      if (!insert_insn_end_bb_ok_p(expr, e->src)) pre_dropped[k] = 1;
    });
  }
}

// ---------------------------------------------------------------------
// The transformation.  Runs with the maps of lazy code motion, the index
// map and the redundant set in place and the refused expressions marked;
// leaves the replaced computations reading their reaching registers, the
// registers set on every path to them, and the edge insertions committed.

// Replaces by its reaching register (made on first need) every
// anticipatable computation in a block where it is redundant, unless the
// recogniser refuses; answers whether anything was replaced.
int pre_delete() {
  int changed = 0;
  for (unsigned i = 0; i < gcse_expr_table.size; i++)
    for (gcse_expr *expr = gcse_expr_table.table[i]; expr; expr = expr->next_same_hash) {
      unsigned k = unsigned(expr->bitmap_index);
      if (k < pre_dropped.size() && pre_dropped[k]) continue;
      for (gcse_occurrence *o = expr->antic_occr; o; o = o->next) {
        rtx insn = o->insn;
        cfg_block *b = pre_block_of(insn);
        if (!fixed_bitset_test(pre_delete_map[b->index], k)) continue;
        rtx set = insn_single_set(insn);
        if (!set) report_internal_abort("gcse.c", 4697, "pre_delete");
        if (!expr->reaching_reg) expr->reaching_reg = gen_reg_rtx(mode_of(set_dest(set)));
        if (validate_change(insn, &set_src(set), expr->reaching_reg, false)) {
          o->deleted = 1;
          if (k < pre_replaced.size()) pre_replaced[k] = 1;
          fixed_bitset_set(pre_redundant, unsigned(gcse_insn_ordinal(insn)));
          gcse_replacement_count++;
          changed = 1;
        }
        if (gcse_dump) {
          std::fprintf(gcse_dump, "PRE: redundant insn %d (expression %d) in ", insn_uid(insn), expr->bitmap_index);
          std::fprintf(gcse_dump, "bb %d, reaching reg is %d\n", int(b->index), reg_number(expr->reaching_reg));
        }
      }
    }
  return changed;
}

static bool pre_any_deleted(gcse_expr *expr) {
  unsigned k = unsigned(expr->bitmap_index);
  return k < pre_replaced.size() && pre_replaced[k];
}

// Inserts the computations lazy code motion asks for, at most one per edge
// and expression, and only for expressions of which some computation was
// replaced.  Answers whether anything was inserted.
static int pre_insert_on_edges() {
  int did_insert = 0;
  for (int x = 0; x < pre_edges->num_edges; x++) {
    cfg_edge *e = pre_edges->edges[x];
    pre_for_each_bit(pre_insert_map[x], [&](unsigned k) {
      if (k >= pre_n_exprs) return;
      gcse_expr *expr = pre_index_map[k];
      if (!expr->reaching_reg || !pre_any_deleted(expr)) return;
      if (e->flags & EDGE_ABNORMAL) {
        insert_insn_end_bb(expr, e->src);
      } else {
        insert_insn_on_edge(process_insert_insn(expr), e);
        for (rtx insn = e->insns; insn; insn = insn_next(insn))
          if (insn_p(insn)) pre_note_label_refs(insn_pattern(insn), insn);
      }
      if (gcse_dump) {
        std::fprintf(gcse_dump, "PRE/HOIST: edge (%d,%d), ", int(e->src->index), int(e->dest->index));
        std::fprintf(gcse_dump, "copy expression %d\n", expr->bitmap_index);
      }
      load_motion_update_stores(expr);
      gcse_new_insn_count++;
      did_insert = 1;
    });
  }
  return did_insert;
}

// The SET of insn that computes expr: its single set, or else the member
// of its PARALLEL whose source is the expression (an available computation
// need not be the insn's only set).
static rtx pre_computing_set(gcse_expr *expr, rtx insn) {
  if (rtx set = insn_single_set(insn)) return set;
  rtx pat = insn_pattern(insn);
  if (code_of(pat) == PARALLEL)
    for (int i = 0; i < rtx_vec_len(pat, 0); i++) {
      rtx x = rtx_vec_elt(pat, 0, i);
      if (code_of(x) == SET && code_of(set_dest(x)) == REG && expr_equiv_p(set_src(x), expr->expr)) return x;
    }
  return nullptr;
}

void pre_insert_copy_insn(gcse_expr *expr, rtx insn) {
  rtx reg = expr->reaching_reg;
  rtx set = pre_computing_set(expr, insn);
  if (!set) report_internal_abort("gcse.c", 4948, "pre_insert_copy_insn");
  rtx new_insn = emit_insn_after(gen_move_insn(reg, set_dest(set)), insn);
  reg_def_table_add(unsigned(reg_number(reg)), new_insn);
  gcse_new_insn_count++;
  if (gcse_dump)
    std::fprintf(gcse_dump, "PRE: bb %d, insn %d, copy expression %d in insn %d to reg %d\n",
                 int(pre_block_of(insn)->index), insn_uid(new_insn), expr->bitmap_index, insn_uid(insn),
                 reg_number(reg));
  load_motion_update_stores(expr);
}

// Copies into the reaching register the value of every available
// computation that reaches a replaced one: a computation in block C
// reaches block B when a path runs backwards from B's predecessors to C
// through blocks that neither compute the expression nor change its
// operands (the entry block ends a path).
//
// The replaced occurrences of an expression are taken in list order; for
// each, the computations it reaches that are not yet copied get their
// copies in the order of the available list.  One backward walk per
// expression serves all its replaced occurrences: a block whose
// predecessors were walked for an earlier occurrence yields nothing new
// for a later one, and a computation found earlier was either copied then
// or is itself a replaced insn.  So the work is linear in the graph per
// expression, not per pair of occurrences.
static void pre_insert_reaching_copies() {
  int blocks = basic_block_count;
  std::vector<gcse_occurrence *> avail_of(size_t(blocks), nullptr);
  std::vector<int> avail_pos(size_t(blocks), 0);
  std::vector<unsigned char> expanded(size_t(blocks), 0), found(size_t(blocks), 0);
  std::vector<int> touched, stack, fresh;
  for (unsigned i = 0; i < gcse_expr_table.size; i++)
    for (gcse_expr *expr = gcse_expr_table.table[i]; expr; expr = expr->next_same_hash) {
      if (!expr->reaching_reg || !pre_any_deleted(expr)) continue;
      unsigned k = unsigned(expr->bitmap_index);
      int pos = 0;
      for (gcse_occurrence *a = expr->avail_occr; a; a = a->next, pos++) {
        int bi = pre_block_of(a->insn)->index;
        avail_of[size_t(bi)] = a;
        avail_pos[size_t(bi)] = pos;
      }
      for (gcse_occurrence *o = expr->antic_occr; o; o = o->next) {
        if (!o->deleted) continue;
        int origin = pre_block_of(o->insn)->index;
        fresh.clear();
        if (!expanded[size_t(origin)]) {
          expanded[size_t(origin)] = 1;
          touched.push_back(origin);
          stack.push_back(origin);
        }
        while (!stack.empty()) {
          cfg_block *b = basic_block_at(stack.back());
          stack.pop_back();
          for (cfg_edge *e = b->pred; e; e = e->pred_next) {
            cfg_block *p = e->src;
            if (p == entry_block) continue;
            int pi = p->index;
            if (fixed_bitset_test(pre_comp[pi], k)) {
              if (!found[size_t(pi)]) {
                found[size_t(pi)] = 1;
                touched.push_back(pi);
                fresh.push_back(pi);
              }
              continue;
            }
            if (!fixed_bitset_test(pre_transp[pi], k) || expanded[size_t(pi)]) continue;
            expanded[size_t(pi)] = 1;
            touched.push_back(pi);
            stack.push_back(pi);
          }
        }
        std::sort(fresh.begin(), fresh.end(),
                  [&](int a, int b) { return avail_pos[size_t(a)] < avail_pos[size_t(b)]; });
        for (int bi : fresh) {
          gcse_occurrence *a = avail_of[size_t(bi)];
          if (!a || a->copied) continue;
          if (fixed_bitset_test(pre_redundant, unsigned(gcse_insn_ordinal(a->insn)))) continue;
          pre_insert_copy_insn(expr, a->insn);
          a->copied = 1;
        }
      }
      for (int bi : touched) expanded[size_t(bi)] = found[size_t(bi)] = 0;
      touched.clear();
      for (gcse_occurrence *a = expr->avail_occr; a; a = a->next) avail_of[size_t(pre_block_of(a->insn)->index)] = nullptr;
    }
}

// Replaces the redundant computations, inserts the new ones and the copies
// into the reaching registers, and commits the edge insertions (which may
// split edges and add blocks).  Answers whether anything changed.
static int pre_transform() {
  pre_index_map = gcse_index_table(&gcse_expr_table);
  pre_redundant = fixed_bitset_alloc(unsigned(gcse_insn_count > 0 ? gcse_insn_count : 1));
  pre_refuse_unplaceable();
  pre_replaced.assign(pre_n_exprs, 0);
  int changed = pre_delete();
  int inserted = pre_insert_on_edges();
  pre_insert_reaching_copies();
  // Every store of a load-motion location must pass its value through the
  // register once any of its loads was replaced; insertions and copies
  // have done so already, this only makes sure of it.
  for (unsigned k = 0; k < pre_n_exprs; k++)
    if (pre_index_map[k]->reaching_reg && pre_any_deleted(pre_index_map[k])) load_motion_update_stores(pre_index_map[k]);
  if (inserted) {
    commit_pending_edge_insertions();
    changed = 1;
  }
  std::free(pre_redundant);
  pre_redundant = nullptr;
  std::free(pre_index_map);
  pre_index_map = nullptr;
  pre_dropped.clear();
  pre_replaced.clear();
  return changed;
}

// One redundancy-elimination pass over the current function; the insn
// tables and the register definition table are set up by the driver.
// Answers non-zero when anything changed.
int pre_pass(int pass) {
  gcse_replacement_count = 0;
  gcse_new_insn_count = 0;
  gcse_alloc_hash_table(&gcse_expr_table, gcse_insn_count, 0);
  add_fake_exit_edges();
  if (flag_gcse_lm) load_motion_collect();
  gcse_build_table(&gcse_expr_table);
  load_motion_trim(&gcse_expr_table);
  if (gcse_dump) gcse_dump_table(gcse_dump, "Expression", &gcse_expr_table);

  int changed = 0;
  pre_n_exprs = gcse_expr_table.n_elems;
  if (pre_n_exprs > 0) {
    unsigned blocks = unsigned(basic_block_count);
    pre_transp = fixed_bitset_vector_alloc(blocks, pre_n_exprs);
    pre_comp = fixed_bitset_vector_alloc(blocks, pre_n_exprs);
    gcse_expr **index_map = gcse_index_table(&gcse_expr_table);
    pre_compute_properties(index_map);
    std::free(index_map);
    changed = pre_transform();
    release_edge_index(pre_edges);
    pre_edges = nullptr;
    pre_free_vector(pre_insert_map);
    pre_free_vector(pre_delete_map);
    pre_free_vector(pre_transp);
    pre_free_vector(pre_comp);
  }

  load_motion_free_all();
  remove_all_fake_edges();
  gcse_free_hash_table(&gcse_expr_table);
  if (gcse_dump) {
    std::fprintf(gcse_dump, "\nPRE GCSE of %s, pass %d: %d bytes needed, ", pre_function_name(), pass,
                 gcse_bytes_used);
    std::fprintf(gcse_dump, "%d substs, %d insns created\n", gcse_replacement_count, gcse_new_insn_count);
  }
  return changed;
}

// ---------------------------------------------------------------------
// Load motion.  The list holds one entry per distinct simple memory
// pattern, newest first; an index by a hash that agrees with expr_equiv_p
// finds an entry without walking the list.

static std::unordered_map<unsigned, std::vector<load_motion_entry *>> pre_lm_index;

// A hash under which patterns that expr_equiv_p calls equal agree: operand
// hashes are summed, so swapped operands of commutative codes agree too.
static unsigned pre_lm_hash(rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  unsigned h = unsigned(code) * 131u + unsigned(mode_of(x));
  switch (code) {
    case REG:
      return h + unsigned(reg_number(x));
    case CONST_INT:
      return h + unsigned(int_value(x));
    case LABEL_REF:
      return h;
    case SYMBOL_REF: {
      unsigned s = 0;
      for (const char *p = symbol_name(x); *p; p++) s = s * 129u + unsigned(static_cast<unsigned char>(*p));
      return h + s;
    }
    case MEM:
      return h + unsigned(mem_alias_set(x)) + pre_lm_hash(mem_address(x));
    case PC:
    case CC0:
      return h;
    default:
      break;
  }
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    switch (format[i]) {
      case 'e':
        h += pre_lm_hash(rtx_op(x, i));
        break;
      case 'E':
        if (rtx_vec(x, i))
          for (int j = 0; j < rtx_vec_len(x, i); j++) h += pre_lm_hash(rtx_vec_elt(x, i, j));
        break;
      case 'i':
      case 'w':
        h += unsigned(rtx_int(x, i));
        break;
      default:
        break;
    }
  }
  return h;
}

static load_motion_entry *pre_lm_find(rtx x) {
  auto it = pre_lm_index.find(pre_lm_hash(x));
  if (it == pre_lm_index.end()) return nullptr;
  for (load_motion_entry *e : it->second)
    if (expr_equiv_p(e->pattern, x)) return e;
  return nullptr;
}

static load_motion_entry *pre_lm_find_or_add(rtx x) {
  if (load_motion_entry *e = pre_lm_find(x)) return e;
  auto *e = static_cast<load_motion_entry *>(xcalloc(1, sizeof(load_motion_entry)));
  e->pattern = x;
  e->next = load_motion_list;
  load_motion_list = e;
  pre_lm_index[pre_lm_hash(x)].push_back(e);
  return e;
}

static bool pre_lm_simple_mem_p(rtx x) {
  return code_of(x) == MEM && !volatile_flag(x) && mode_of(x) != BLK && !rtx_varies_p(mem_address(x), false);
}

// Marks invalid the entry of every simple memory reference inside x.
static void pre_lm_invalidate_within(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == MEM && pre_lm_simple_mem_p(x)) pre_lm_find_or_add(x)->invalid = 1;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      pre_lm_invalidate_within(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) pre_lm_invalidate_within(rtx_vec_elt(x, i, j));
    }
  }
}

// Collects the candidates.  A location qualifies only while every use of
// it is a load of the whole location into a register or a store of a plain
// operand into the whole location: a store into part of it, a use inside a
// larger expression or an address, a store from memory or from an asm, or
// a store whose value is not a general operand of its mode (it could not
// be moved through a register as it stands) makes it invalid.
void load_motion_collect() {
  load_motion_free_all();
  for (int bi = 0; bi < basic_block_count; bi++) {
    cfg_block *b = basic_block_at(bi);
    for (rtx insn = b->head;; insn = insn_next(insn)) {
      if (insn_p(insn)) {
        rtx pat = insn_pattern(insn);
        if (code_of(pat) == SET) {
          rtx src = set_src(pat), dest = set_dest(pat);
          if (pre_lm_simple_mem_p(src)) {
            load_motion_entry *e = pre_lm_find_or_add(src);
            if (code_of(dest) == REG)
              e->loads = cached_insn_list_node(insn, e->loads);
            else
              e->invalid = 1;
          } else {
            pre_lm_invalidate_within(src);
          }
          if (pre_lm_simple_mem_p(dest)) {
            load_motion_entry *e = pre_lm_find_or_add(dest);
            if (code_of(src) == MEM || code_of(src) == ASM_OPERANDS || pre_mentions_mem_p(src) ||
                !pred_general(src, mode_of(dest)) || code_of(insn) != INSN)
              e->invalid = 1;
            else
              e->stores = cached_insn_list_node(insn, e->stores);
          } else {
            pre_lm_invalidate_within(dest);
          }
        } else {
          pre_lm_invalidate_within(pat);
        }
      }
      if (insn == b->end) break;
    }
  }
}

static void pre_lm_free_entry(load_motion_entry *e) {
  release_insn_list_chain(&e->loads);
  release_insn_list_chain(&e->stores);
  std::free(e);
}

void load_motion_trim(gcse_hash_table *table) {
  load_motion_entry **link = &load_motion_list;
  while (load_motion_entry *e = *link) {
    gcse_expr *expr = e->invalid ? nullptr : gcse_lookup_expr(table, e->pattern);
    if (expr) {
      e->expr = expr;
      link = &e->next;
      continue;
    }
    *link = e->next;
    auto it = pre_lm_index.find(pre_lm_hash(e->pattern));
    if (it != pre_lm_index.end()) {
      auto &v = it->second;
      v.erase(std::remove(v.begin(), v.end(), e), v.end());
      if (v.empty()) pre_lm_index.erase(it);
    }
    pre_lm_free_entry(e);
  }
  if (gcse_dump && load_motion_list) {
    std::fprintf(gcse_dump, "LDST list: \n");
    for (load_motion_entry *e = load_motion_list; e; e = e->next) {
      std::fprintf(gcse_dump, "  Pattern (%3d): ", e->index);
      dump_insn_sequence(gcse_dump, e->pattern);
      std::fprintf(gcse_dump, "\n\t Loads : ");
      if (e->loads)
        dump_insn_sequence(gcse_dump, e->loads);
      else
        std::fprintf(gcse_dump, "(nil)");
      std::fprintf(gcse_dump, "\n\tStores : ");
      if (e->stores)
        dump_insn_sequence(gcse_dump, e->stores);
      else
        std::fprintf(gcse_dump, "(nil)");
      std::fprintf(gcse_dump, "\n\n");
    }
    std::fprintf(gcse_dump, "\n");
  }
}

load_motion_entry *load_motion_find_valid(rtx x) {
  if (!load_motion_list) return nullptr;
  load_motion_entry *e = pre_lm_find(x);
  return e && !e->invalid ? e : nullptr;
}

void load_motion_update_stores(gcse_expr *expr) {
  load_motion_entry *e = load_motion_find_valid(expr->expr);
  if (!e) return;
  rtx reg = expr->reaching_reg;
  for (rtx node = e->stores; node; node = note_next(node)) {
    rtx store = note_datum(node);
    rtx pat = insn_pattern(store);
    if (code_of(pat) != SET || set_src(pat) == reg) continue;
    if (gcse_dump) {
      std::fprintf(gcse_dump, "PRE:  store updated with reaching reg ");
      dump_insn_sequence(gcse_dump, reg);
      std::fprintf(gcse_dump, ":\n\t");
      print_rtx_indented(gcse_dump, store, 8);
      std::fprintf(gcse_dump, "\n");
    }
    rtx copy = emit_insn_before(gen_move_insn(reg, set_src(pat)), store);
    reg_def_table_add(unsigned(reg_number(reg)), copy);
    set_src(pat) = reg;
    insn_icode(store) = -1;
    gcse_new_insn_count++;
  }
}

void load_motion_free_all() {
  while (load_motion_entry *e = load_motion_list) {
    load_motion_list = e->next;
    pre_lm_free_entry(e);
  }
  pre_lm_index.clear();
}
