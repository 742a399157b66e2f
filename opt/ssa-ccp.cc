// Conditional constant propagation on SSA form.
//
// Sparse conditional constant propagation: every converted register has a
// lattice value (undefined, a constant, varying); only blocks reached
// through edges found executable are evaluated.  Afterwards the registers
// found constant are substituted into their uses and their definitions,
// the edges never found executable are removed (a conditional jump left
// with one way out becomes a plain jump or goes), the unreachable blocks
// are emptied and definitions left without uses are deleted.
//
// Before the pass: the function is in SSA form (every converted register
// has one definition, recorded in ssa_definition), its flow graph and
// insn-to-block map exist.  The pass leaves the function in SSA form with
// changed insns marked unrecognised, and the flow graph without the edges
// found unexecutable.
//
// Where the lattice could go wrong the pass stays conservative: a register
// starts varying unless its one definition is an insn whose single set
// stores the whole register (so partial stores, registers set by calls,
// clobbers, further sets of a PARALLEL or a second definition make it
// varying).  Constants are CONST_INTs, so a register of any integer mode
// can hold one (a double-word constant that fits a word); values that
// only a CONST_DOUBLE holds leave their register varying.

#include "opt/ssa-ccp.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/toplev.h"
#include "opt/ssa.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/df.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/xmalloc.h"

namespace {

// The dataflow problems the pass asks for: per-register definition and use
// lists, hard registers included (with the per-insn definition lists that
// every analysis records).  The register information (lifetimes and
// counts, and the live registers they are computed from) would cost a
// walk of the live set at every insn, the square of a long block, and
// nothing here reads it.
constexpr int ccp_df_flags = DF_RD_CHAIN | DF_RU_CHAIN | DF_HARD_REGS;

enum lattice_kind : int { LATTICE_UNDEFINED = 0, LATTICE_CONSTANT = 1, LATTICE_VARYING = 2 };

struct lattice_value {
  int kind;
  rtx constant;  // a shared CONST_INT while kind is LATTICE_CONSTANT
};

// The state of one run; ccp points at it while the pass runs.
struct ccp_state {
  df_state *df;
  edge_index *edges;
  int reg_count;          // ssa_definition_count () at the start
  lattice_value *values;  // per register below reg_count
  // The SSA worklist: a min-heap of register numbers, each at most once.
  std::vector<int> ssa_heap;
  char *ssa_marked;
  char *block_executable;  // per block
  char *edge_executable;   // per edge number
  int *flow_next;          // the flow worklist, linked by edge number
  int flow_head;           // -1 when empty
  // Conditional jumps that found an undefined operand; see
  // release_waiting_jumps.
  std::vector<rtx> waiting_jumps;
  // Phi evaluation: pred_stamp[b] == stamp when the edge from block b to
  // the block being evaluated is executable.
  int *pred_stamp;
  int stamp;
};

ccp_state *ccp;

// ---------------------------------------------------------------------
// Lattice values and worklists.
//
// Values only rise: undefined, then a constant, then varying.  Every
// change puts the register on the SSA worklist.

// Whether mode is a mode whose register values the lattice tracks: an
// integer mode, whose constants are CONST_INTs (sign-extended from a word
// in the double-word modes).
bool tracked_mode_p(machine_mode mode) {
  if (mode_class_of(mode) != MODE_INT) return false;
  unsigned bits = mode_bitsize(mode);
  return bits > 0 && bits <= 64;
}

// Whether c is a CONST_INT that stands for itself in mode: its value is
// the mode's width sign-extended.
bool canonical_constant_p(rtx c, machine_mode mode) {
  return c && code_of(c) == CONST_INT && tracked_mode_p(mode) && mode_width_truncate(int_value(c), mode) == int_value(c);
}

lattice_value lattice_of(int regno) {
  if (regno < 0 || regno >= ccp->reg_count) return {LATTICE_VARYING, nullptr};
  return ccp->values[regno];
}

void ssa_worklist_push(int regno) {
  if (ccp->ssa_marked[regno]) return;
  ccp->ssa_marked[regno] = 1;
  ccp->ssa_heap.push_back(regno);
  std::push_heap(ccp->ssa_heap.begin(), ccp->ssa_heap.end(), [](int a, int b) { return a > b; });
}

int ssa_worklist_pop() {
  std::pop_heap(ccp->ssa_heap.begin(), ccp->ssa_heap.end(), [](int a, int b) { return a > b; });
  int regno = ccp->ssa_heap.back();
  ccp->ssa_heap.pop_back();
  ccp->ssa_marked[regno] = 0;
  return regno;
}

// Raises register regno to at least the value (kind, constant).  Two
// different constants meet at varying.
void lattice_raise(int regno, int kind, rtx constant) {
  if (regno < 0 || regno >= ccp->reg_count) return;
  lattice_value &v = ccp->values[regno];
  if (v.kind == LATTICE_VARYING || kind == LATTICE_UNDEFINED) return;
  if (kind == LATTICE_CONSTANT && v.kind == LATTICE_CONSTANT) {
    if (v.constant == constant) return;
    kind = LATTICE_VARYING;
  }
  v.kind = kind;
  v.constant = kind == LATTICE_CONSTANT ? constant : nullptr;
  ssa_worklist_push(regno);
}

// A constant for register reg: refused (varying) unless it stands for
// itself in reg's mode.
void lattice_set_constant(rtx reg, rtx constant) {
  if (canonical_constant_p(constant, mode_of(reg)))
    lattice_raise(reg_number(reg), LATTICE_CONSTANT, constant);
  else
    lattice_raise(reg_number(reg), LATTICE_VARYING, nullptr);
}

// Every register the insn defines (its definitions in the dataflow state)
// becomes varying.
void make_definitions_varying(rtx insn) {
  unsigned uid = unsigned(insn_uid(insn));
  if (uid >= ccp->df->insn_count) return;
  for (df_link *link = ccp->df->insns[uid].defs; link; link = link->next)
    lattice_raise(df_ref_regno(link->ref), LATTICE_VARYING, nullptr);
}

// Edge numbers live in the edges' aux words (number + 1) while the pass
// runs.
int edge_number(cfg_edge *e) { return int(reinterpret_cast<intptr_t>(e->aux)) - 1; }

void push_edge(cfg_edge *e) {
  int n = edge_number(e);
  if (n < 0 || ccp->edge_executable[n]) return;
  ccp->edge_executable[n] = 1;
  ccp->flow_next[n] = ccp->flow_head;
  ccp->flow_head = n;
}

void push_all_successors(cfg_block *b) {
  for (cfg_edge *e = b->succ; e; e = e->succ_next) push_edge(e);
}

// ---------------------------------------------------------------------
// Initial values.
//
// Registers below 53 are varying.  A pseudo starts undefined only when
// its lattice value can be computed from its definition alone: it has no
// definition at all, or its one definition (in ssa_definition and in the
// dataflow state alike) is an INSN inside a block whose single set
// stores the whole register, of a tracked mode.  Registers that stand
// inside an ADDRESSOF (their memory may change behind the insns' backs)
// and every register renamed from the same original are varying too.

// Original register numbers that appear inside an ADDRESSOF.
void note_addressof_registers(rtx x, std::vector<char> &taken) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == ADDRESSOF && code_of(addressof_reg(x)) == REG) {
    int original = ssa_original_regno(reg_number(addressof_reg(x)));
    if (original >= 0 && size_t(original) < taken.size()) taken[size_t(original)] = 1;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      note_addressof_registers(rtx_op(x, i), taken);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) note_addressof_registers(rtx_vec_elt(x, i, j), taken);
    }
  }
}

bool definition_computable_p(int regno) {
  df_state *df = ccp->df;
  rtx d = ssa_definition_of(regno);
  df_link *defs = unsigned(regno) < df->reg_count ? df->regs[regno].defs : nullptr;
  if (!d) return !defs;
  if (code_of(d) != INSN || insn_deleted_p(d) || !block_for_insn(d)) return false;
  if (!defs || defs->next || defs->ref->insn != d || code_of(defs->ref->reg) != REG ||
      (defs->ref->flags & DF_REF_READ_WRITE))
    return false;
  rtx s = insn_single_set(d);
  if (!s || code_of(set_dest(s)) != REG || reg_number(set_dest(s)) != regno) return false;
  return tracked_mode_p(mode_of(set_dest(s)));
}

void init_lattice() {
  int n = ccp->reg_count;
  std::vector<char> taken(size_t(n > 0 ? n : 1), 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) {
      note_addressof_registers(insn_pattern(insn), taken);
      note_addressof_registers(insn_reg_notes(insn), taken);
    }
  for (int r = 0; r < n; r++) {
    int original = ssa_original_regno(r);
    bool address_taken = taken[size_t(r)] || (original >= 0 && original < n && taken[size_t(original)]);
    bool computable = r >= first_pseudo_register && !address_taken && definition_computable_p(r);
    ccp->values[r] = {computable ? LATTICE_UNDEFINED : LATTICE_VARYING, nullptr};
  }
}

// ---------------------------------------------------------------------
// Evaluation of phis and insns.
//
// Runs while the lattice and the executable marks are being settled (the
// edges carry their numbers in their aux words); raises the values of the
// registers an insn or phi defines and marks the edges a block's end may
// take.  Nothing in the insn chain changes.

// Calls fn on each phi node at the start of block b, in order: they come
// before its first other real insn (notes may lie between them).
template <typename F>
void for_each_phi(cfg_block *b, F fn) {
  rtx insn = first_insn_after_basic_block_note(b);
  rtx stop = b->end ? insn_next(b->end) : nullptr;
  for (rtx next; insn && insn != stop; insn = next) {
    next = insn_next(insn);
    if (!insn_p(insn)) continue;
    if (!phi_node_p(insn)) break;
    fn(insn);
  }
}

// The phi's value over the pairs whose edges into its block are
// executable: varying at once on a varying value or two different
// constants; undefined values do not count.  Expects pred_stamp filled
// for the phi's block.
void evaluate_phi_marked(rtx phi) {
  rtx set = insn_pattern(phi);
  rtx dest = set_dest(set);
  int regno = reg_number(dest);
  if (lattice_of(regno).kind == LATTICE_VARYING) return;
  rtvec v = rtx_vec(set_src(set), 0);
  int kind = LATTICE_UNDEFINED;
  rtx constant = nullptr;
  for (int i = 0; v && i + 1 < rtvec_len(v) && kind != LATTICE_VARYING; i += 2) {
    rtx value = rtvec_elt(v, i), block = rtvec_elt(v, i + 1);
    if (code_of(block) != CONST_INT) {
      kind = LATTICE_VARYING;
      break;
    }
    int b = int_value(block);
    if (b < 0 || b >= basic_block_count || ccp->pred_stamp[b] != ccp->stamp) continue;
    if (code_of(value) != REG || mode_of(value) != mode_of(dest)) {
      kind = LATTICE_VARYING;
      break;
    }
    lattice_value lv = lattice_of(reg_number(value));
    if (lv.kind == LATTICE_VARYING) {
      kind = LATTICE_VARYING;
    } else if (lv.kind == LATTICE_CONSTANT) {
      if (kind == LATTICE_UNDEFINED) {
        kind = LATTICE_CONSTANT;
        constant = lv.constant;
      } else if (constant != lv.constant) {
        kind = LATTICE_VARYING;
      }
    }
  }
  if (kind == LATTICE_CONSTANT)
    lattice_set_constant(dest, constant);
  else
    lattice_raise(regno, kind, nullptr);
}

// Fills pred_stamp for block b: the blocks from which an executable edge
// leads into b.
void stamp_executable_predecessors(cfg_block *b) {
  ccp->stamp++;
  for (cfg_edge *e = b->pred; e; e = e->pred_next) {
    int n = edge_number(e);
    if (n >= 0 && ccp->edge_executable[n] && e->src->index >= 0) ccp->pred_stamp[int(e->src->index)] = ccp->stamp;
  }
}

void evaluate_phi(rtx phi) {
  cfg_block *b = block_for_insn(phi);
  if (!b) return;
  stamp_executable_predecessors(b);
  evaluate_phi_marked(phi);
}

// The operand x with a register of constant value replaced by the
// constant; null when x is a register whose value is undefined, and *ok
// cleared when x is neither a register nor a CONST_INT.
rtx substituted_operand(rtx x, bool *undefined, bool *ok) {
  if (code_of(x) == REG) {
    lattice_value v = lattice_of(reg_number(x));
    if (v.kind == LATTICE_UNDEFINED) *undefined = true;
    return v.kind == LATTICE_CONSTANT ? v.constant : x;
  }
  if (code_of(x) != CONST_INT) *ok = false;
  return x;
}

// Whether x is a register or a constant of a mode the folding handles.
bool foldable_operand_mode_p(rtx x) {
  return (code_of(x) == CONST_INT && mode_of(x) == VOID) || (code_of(x) == REG && tracked_mode_p(mode_of(x)));
}

// The codes folded on constants; the simplifier knows no other.
bool foldable_code_p(rtx_code code) {
  switch (code) {
    case NOT: case NEG: case ABS: case TRUNCATE: case SIGN_EXTEND: case ZERO_EXTEND:
    case PLUS: case MINUS: case MULT: case DIV: case MOD: case UDIV: case UMOD:
    case AND: case IOR: case XOR: case ASHIFT: case ASHIFTRT: case LSHIFTRT: case ROTATE: case ROTATERT:
    case SMIN: case SMAX: case UMIN: case UMAX:
    case EQ: case NE: case LT: case LE: case GT: case GE: case LTU: case LEU: case GTU: case GEU:
    case ZERO_EXTRACT: case SIGN_EXTRACT:
      return true;
    default:
      return false;
  }
}

// Whether the operand modes of src, stored in mode, are those the folding
// is sure of: operands of the result's mode (a shift count or an
// extension's operand aside), extensions that widen, truncations that
// narrow, extractions in SImode, comparisons of two operands of one mode.
bool foldable_operand_modes_p(rtx src, machine_mode mode) {
  rtx_code code = code_of(src);
  machine_mode m0 = mode_of(rtx_op(src, 0));
  auto same_or_void = [mode](rtx x) { return mode_of(x) == VOID || mode_of(x) == mode; };
  switch (code) {
    case SIGN_EXTEND:
    case ZERO_EXTEND:
      return m0 != VOID && mode_bitsize(m0) < mode_bitsize(mode);
    case TRUNCATE:
      return m0 != VOID && mode_bitsize(m0) > mode_bitsize(mode);
    case ASHIFT:
    case ASHIFTRT:
    case LSHIFTRT:
    case ROTATE:
    case ROTATERT:
      return same_or_void(rtx_op(src, 0));
    case ZERO_EXTRACT:
    case SIGN_EXTRACT:
      return mode == SI && m0 == SI && code_of(rtx_op(src, 1)) == CONST_INT && code_of(rtx_op(src, 2)) == CONST_INT;
    default:
      break;
  }
  if (rtx_class(code) == '<') {
    machine_mode m1 = mode_of(rtx_op(src, 1));
    return m0 == VOID || m1 == VOID || m0 == m1;
  }
  for (int i = 0; i < rtx_length(code); i++)
    if (!same_or_void(rtx_op(src, i))) return false;
  return true;
}

// The folded value of the source src stored into a register of mode
// mode: a CONST_INT, or null.  *undefined is set when an operand register
// is still undefined (nothing is folded then).
rtx fold_source(rtx src, machine_mode mode, bool *undefined) {
  rtx_code code = code_of(src);
  if (!foldable_code_p(code) || !tracked_mode_p(mode)) return nullptr;
  int n = rtx_length(code);
  rtx ops[3] = {nullptr, nullptr, nullptr};
  bool ok = true;
  for (int i = 0; i < n && i < 3; i++) {
    rtx x = rtx_op(src, i);
    if (!foldable_operand_mode_p(x)) return nullptr;
    ops[i] = substituted_operand(x, undefined, &ok);
  }
  if (*undefined || !ok || !foldable_operand_modes_p(src, mode)) return nullptr;
  rtx result = nullptr;
  switch (rtx_class(code)) {
    case '1':
      result = simplify_unary_operation(code, mode, ops[0], mode_of(rtx_op(src, 0)));
      break;
    case '2':
    case 'c':
      result = simplify_binary_operation(code, mode, ops[0], ops[1]);
      break;
    case '3':
    case 'b':
      result = simplify_ternary_operation(code, mode, mode_of(rtx_op(src, 0)), ops[0], ops[1], ops[2]);
      break;
    case '<': {
      machine_mode op_mode = mode_of(rtx_op(src, 0));
      if (op_mode == VOID) op_mode = mode_of(rtx_op(src, 1));
      result = simplify_relational_operation(code, op_mode, ops[0], ops[1]);
      break;
    }
    default:
      break;
  }
  return result && code_of(result) == CONST_INT ? result : nullptr;
}

// A conditional jump's successors.  The jump waits while an operand of
// its condition is undefined; a varying operand, or a condition that
// does not fold, makes every way out executable; a folded condition
// makes only the way taken executable.
void evaluate_conditional_jump(rtx insn, rtx src, cfg_block *b) {
  rtx cond = rtx_op(src, 0);
  if (rtx_class_of(cond) != '<') {
    push_all_successors(b);
    return;
  }
  rtx a = rtx_op(cond, 0), c = rtx_op(cond, 1);
  lattice_value va = code_of(a) == REG ? lattice_of(reg_number(a)) : lattice_value{LATTICE_CONSTANT, nullptr};
  lattice_value vc = code_of(c) == REG ? lattice_of(reg_number(c)) : lattice_value{LATTICE_CONSTANT, nullptr};
  if (va.kind == LATTICE_UNDEFINED || vc.kind == LATTICE_UNDEFINED) {
    ccp->waiting_jumps.push_back(insn);
    return;
  }
  if (va.kind == LATTICE_VARYING || vc.kind == LATTICE_VARYING || !foldable_operand_mode_p(a) ||
      !foldable_operand_mode_p(c)) {
    push_all_successors(b);
    return;
  }
  machine_mode op_mode = code_of(a) == REG ? mode_of(a) : mode_of(c);
  rtx folded_a = code_of(a) == REG ? va.constant : a;
  rtx folded_c = code_of(c) == REG ? vc.constant : c;
  rtx comparison = gen_rtx(code_of(cond), mode_of(cond), folded_a, folded_c);
  rtx result =
      simplify_ternary_operation(IF_THEN_ELSE, mode_of(src), op_mode, comparison, rtx_op(src, 1), rtx_op(src, 2));
  bool to_label = result && code_of(result) == LABEL_REF && label_ref_label(result) == jump_label(insn);
  if (!result || (result != pc_expr && !to_label)) {
    push_all_successors(b);
    return;
  }
  bool pushed = false;
  for (cfg_edge *e = b->succ; e; e = e->succ_next)
    if (((e->flags & EDGE_FALLTHRU) != 0) == (result == pc_expr)) {
      push_edge(e);
      pushed = true;
    }
  // A way out that the graph does not show: keep every edge.
  if (!pushed) push_all_successors(b);
}

// Evaluates insn i of block b (not a phi).
void evaluate_insn(rtx insn, cfg_block *b) {
  bool ends_block = insn == b->end;
  if (code_of(insn) == CALL_INSN && ends_block) push_all_successors(b);
  rtx s = insn_single_set(insn);
  rtx dest = s ? set_dest(s) : nullptr;
  bool to_pc = dest && dest == pc_expr;
  if (code_of(insn) == JUMP_INSN) {
    // Every jump decides its block's successors; only a conditional one
    // whose condition is known keeps some of them out.
    if (to_pc && code_of(set_src(s)) == IF_THEN_ELSE)
      evaluate_conditional_jump(insn, set_src(s), b);
    else
      push_all_successors(b);
    make_definitions_varying(insn);
    return;
  }
  if (!s || to_pc || code_of(dest) != REG || hard_regno_p(reg_number(dest))) {
    make_definitions_varying(insn);
    return;
  }
  rtx src = set_src(s);
  if (code_of(src) == CONST_INT && code_of(insn) == INSN) {
    lattice_set_constant(dest, src);
    return;
  }
  if (code_of(src) == REG) {
    lattice_value v = lattice_of(reg_number(src));
    if (mode_of(src) != mode_of(dest))
      lattice_raise(reg_number(dest), LATTICE_VARYING, nullptr);
    else if (v.kind == LATTICE_CONSTANT)
      lattice_set_constant(dest, v.constant);
    else
      lattice_raise(reg_number(dest), v.kind, nullptr);
    return;
  }
  bool undefined = false;
  rtx result = fold_source(src, mode_of(dest), &undefined);
  if (result && !undefined)
    lattice_set_constant(dest, result);
  else
    make_definitions_varying(insn);
}

// ---------------------------------------------------------------------
// The worklists.
//
// Before them: the lattice is initialised and the entry block's edges are
// on the flow worklist.  When both are empty, every value and executable
// mark is final.

void evaluate_block_insns(cfg_block *b) {
  for (rtx insn = b->head; insn; insn = insn_next(insn)) {
    if (insn_p(insn) && !phi_node_p(insn)) evaluate_insn(insn, b);
    if (insn == b->end) break;
  }
}

// Takes edges from the front of the flow worklist until it is empty.  The
// destination's phis are evaluated for each new edge into it; its insns
// the first time it is reached.  A block with one way out passes it on; so
// does a block whose end is no jump or call (nothing there chooses among
// its successors); edges that no insn chooses (abnormal and exception
// edges) are executable with their source.
void process_flow_worklist() {
  while (ccp->flow_head >= 0) {
    int n = ccp->flow_head;
    ccp->flow_head = ccp->flow_next[n];
    cfg_block *d = ccp->edges->edges[n]->dest;
    if (d == exit_block || d->index < 0) continue;
    stamp_executable_predecessors(d);
    for_each_phi(d, [](rtx phi) { evaluate_phi_marked(phi); });
    if (ccp->block_executable[int(d->index)]) continue;
    ccp->block_executable[int(d->index)] = 1;
    evaluate_block_insns(d);
    if (single_successor_p(d)) {
      push_edge(d->succ);
    } else if (!d->end || (code_of(d->end) != JUMP_INSN && code_of(d->end) != CALL_INSN)) {
      push_all_successors(d);
    }
    for (cfg_edge *e = d->succ; e; e = e->succ_next)
      if (e->flags & EDGE_COMPLEX) push_edge(e);
  }
}

void process_ssa_worklist() {
  while (!ccp->ssa_heap.empty()) {
    int regno = ssa_worklist_pop();
    if (unsigned(regno) >= ccp->df->reg_count) continue;
    for (df_link *link = ccp->df->regs[regno].uses; link; link = link->next) {
      rtx insn = link->ref->insn;
      cfg_block *b = insn ? block_for_insn(insn) : nullptr;
      if (!b || b->index < 0 || !ccp->block_executable[int(b->index)] || !insn_p(insn) || insn_deleted_p(insn))
        continue;
      if (phi_node_p(insn))
        evaluate_phi(insn);
      else
        evaluate_insn(insn, b);
    }
  }
}

// A conditional jump whose condition is still undefined once everything
// has settled reads a register that is never set on the way to it: the
// way it goes is not known, so all its ways become executable (which may
// start the propagation again).
bool release_waiting_jumps() {
  bool any = false;
  std::vector<rtx> waiting;
  waiting.swap(ccp->waiting_jumps);
  for (rtx jump : waiting) {
    cfg_block *b = block_for_insn(jump);
    if (!b || b->index < 0 || !ccp->block_executable[int(b->index)]) continue;
    rtx cond = rtx_op(set_src(insn_single_set(jump)), 0);
    rtx a = rtx_op(cond, 0), c = rtx_op(cond, 1);
    if ((code_of(a) == REG && lattice_of(reg_number(a)).kind == LATTICE_UNDEFINED) ||
        (code_of(c) == REG && lattice_of(reg_number(c)).kind == LATTICE_UNDEFINED)) {
      push_all_successors(b);
      any = true;
    }
  }
  return any && ccp->flow_head >= 0;
}

// ---------------------------------------------------------------------
// Substitution of the constants.
//
// After propagation: a register found constant gets the constant as its
// definition's source (unless the definition is a phi or loads a
// constant already) and in every use the recogniser accepts.

// Makes the constant the source of definition d of register regno.  A
// PARALLEL keeps only its set when its other members are clobbers (a
// constant load needs none); otherwise the definition stays.
bool set_definition_constant(rtx d, rtx s, rtx constant) {
  rtx pattern = insn_pattern(d);
  if (code_of(pattern) == PARALLEL) {
    rtvec v = rtx_vec(pattern, 0);
    for (int i = 0; i < rtvec_len(v); i++) {
      rtx elt = rtvec_elt(v, i);
      if (elt != s && code_of(elt) != CLOBBER) return false;
      if (code_of(elt) == CLOBBER && code_of(rtx_op(elt, 0)) != REG && code_of(rtx_op(elt, 0)) != SCRATCH) return false;
    }
    insn_pattern(d) = s;
  } else if (pattern != s) {
    return false;
  }
  set_src(s) = constant;
  return true;
}

void substitute_constants() {
  FILE *dump = pass_dump_stream;
  for (int regno = first_pseudo_register; regno < ccp->reg_count; regno++) {
    lattice_value v = ccp->values[regno];
    if (v.kind != LATTICE_CONSTANT) continue;
    rtx d = ssa_definition_of(regno);
    rtx s = d ? insn_single_set(d) : nullptr;
    if (!s) continue;
    if (!(code_of(d) == INSN && (code_of(set_src(s)) == PHI_RTX || code_of(set_src(s)) == CONST_INT))) {
      if (set_definition_constant(d, s, v.constant)) {
        if (dump) fprintf(dump, "Register %d is now set to a constant\n", reg_number(set_dest(s)));
        insn_icode(d) = -1;
        df_mark_insn_modified(ccp->df, block_for_insn(d), d);
      }
    }
    if (unsigned(regno) >= ccp->df->reg_count || regno >= pseudo_reg_limit()) continue;
    rtx reg = current_emit_status->reg_rtx[regno];
    for (df_link *link = ccp->df->regs[regno].uses; link; link = link->next) {
      rtx insn = link->ref->insn;
      if (!insn || insn_deleted_p(insn) || (code_of(insn) != INSN && code_of(insn) != JUMP_INSN) ||
          phi_node_p(insn))
        continue;
      // A use already replaced (another use of the insn's) or gone.
      rtx *loc = link->ref->loc;
      if (!loc || !*loc || code_of(*loc) != REG || reg_number(*loc) != regno) continue;
      if (!replace_rtx_in_uses_validated(reg, v.constant, insn)) continue;
      if (dump) fprintf(dump, "Register %d in insn %d replaced with constant\n", regno, insn_uid(insn));
      insn_icode(insn) = -1;
      df_mark_insn_modified(ccp->df, block_for_insn(insn), insn);
    }
  }
}

// ---------------------------------------------------------------------
// Deleting insns.
//
// The conversion into SSA form leaves insns whose pattern is a SEQUENCE
// of patterns (the copies before a partial store).  The chain's linking
// routines take the elements of a SEQUENCE for insns and rewrite their
// links when a neighbour is unlinked, which would overwrite those
// patterns; so an insn next to one is turned into a deleted note where it
// stands instead, as deleting it would do to its references and labels.

bool pattern_sequence_insn_p(rtx x) {
  if (!x || code_of(x) != INSN || code_of(insn_pattern(x)) != SEQUENCE) return false;
  rtvec v = rtx_vec(insn_pattern(x), 0);
  for (int i = 0; v && i < rtvec_len(v); i++)
    if (!insn_p(rtvec_elt(v, i))) return true;
  return false;
}

void delete_through_dataflow(cfg_block *b, rtx insn) {
  if (!pattern_sequence_insn_p(insn_prev(insn)) && !pattern_sequence_insn_p(insn_next(insn))) {
    df_insn_delete(ccp->df, b, insn);
    return;
  }
  df_unlink_insn_refs(ccp->df, insn);
  if (code_of(insn) == JUMP_INSN) {
    rtx pattern = insn_pattern(insn);
    if (jump_label(insn) && code_of(jump_label(insn)) == CODE_LABEL) label_uses(jump_label(insn))--;
    if (code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC) {
      rtvec v = rtx_vec(pattern, code_of(pattern) == ADDR_VEC ? 0 : 1);
      for (int i = 0; v && i < rtvec_len(v); i++) {
        rtx label = label_ref_label(rtvec_elt(v, i));
        if (code_of(label) == CODE_LABEL) label_uses(label)--;
      }
    }
  } else if (rtx note = lookup_reg_note(insn, REG_LABEL, nullptr); note && code_of(note_datum(note)) == CODE_LABEL) {
    label_uses(note_datum(note))--;
  }
  turn_into_deleted_note(insn);
  df_mark_insn_modified(ccp->df, b, insn);
}

// ---------------------------------------------------------------------
// Unexecutable edges and unreachable blocks.
//
// After the substitution: the executable marks are final.  Leaves the
// flow graph without the edges never taken (the edge index's slot of a
// removed edge null), decided jumps simplified, and the blocks no longer
// reachable without real insns (they stay in the graph, which the
// dataflow state's block count needs).

// Removes every edge never found executable (abnormal and exception
// edges stay), with its alternatives in the destination's phis.
void remove_unexecutable_edges() {
  FILE *dump = pass_dump_stream;
  for (int n = 0; n < ccp->edges->num_edges; n++) {
    cfg_edge *e = ccp->edges->edges[n];
    if (ccp->edge_executable[n] || (e->flags & EDGE_COMPLEX)) continue;
    if (e->dest != exit_block && e->dest->index >= 0)
      for_each_phi(e->dest, [e, dump](rtx phi) {
        if (dump)
          fprintf(dump, "Removing alternative for bb %d of phi %d\n", int(e->src->index),
                  reg_number(set_dest(insn_pattern(phi))));
        phi_drop_alternative(insn_pattern(phi), e->src);
      });
    if (dump) fprintf(dump, "Removing unexecutable edge from %d to %d\n", int(e->src->index), int(e->dest->index));
    ccp->edges->edges[n] = nullptr;
    e->aux = nullptr;
    remove_edge(e);
  }
}

// A conditional jump left with one way out becomes a plain jump to it, or
// goes when that way is the fall-through.
void simplify_decided_jumps() {
  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *b = basic_block_at(i);
    rtx jump = b->end;
    if (!b->pred || !jump || code_of(jump) != JUMP_INSN || !is_direct_jump_pattern(jump) || is_simple_jump(jump) ||
        !single_successor_p(b))
      continue;
    rtx pattern = insn_pattern(jump);
    if (code_of(set_src(pattern)) != IF_THEN_ELSE) continue;
    cfg_edge *e = b->succ;
    if (e->flags & EDGE_FALLTHRU) {
      turn_into_deleted_note(jump);
    } else {
      rtx label = jump_label(jump);
      // Only a jump whose one way is the block at its label.
      if (!label || code_of(label) != CODE_LABEL || block_for_insn(label) != e->dest) continue;
      set_src(pattern) = gen_rtx_fmt_u00(LABEL_REF, SI, label);
      emit_barrier_after(jump);
      insn_icode(jump) = -1;
    }
    df_mark_insn_modified(ccp->df, b, jump);
  }
}

// Whether only barriers, notes and labels outside every block lie
// strictly between from and to.
bool only_glue_between(rtx from, rtx to) {
  for (rtx x = insn_next(from); x && x != to; x = insn_next(x)) {
    if (insn_p(x) || block_for_insn(x)) return false;
    if (!x) return false;
  }
  return true;
}

// Deletes the real insns of every block that cannot be reached any more,
// with the jump table of a table jump that ends one.
void empty_unreachable_blocks() {
  mark_reachable_blocks();
  for (int i = basic_block_count - 1; i >= 0; i--) {
    cfg_block *b = basic_block_at(i);
    if ((b->flags & BB_REACHABLE) || !b->head) continue;
    rtx last = b->end;
    if (rtx table = jump_table_of_jump(last); table && only_glue_between(last, table)) last = table;
    rtx stop = insn_next(last);
    for (rtx insn = b->head, next; insn && insn != stop; insn = next) {
      next = insn_next(insn);
      if (insn_p(insn) && insn != b->head) delete_through_dataflow(b, insn);
    }
  }
}

// ---------------------------------------------------------------------
// Quick dead-code removal.
//
// A definition goes when nothing but itself uses its register; for a
// register renamed from a hard register (the flags are renamed per mode)
// a read of the hard register under its own number, which the renaming
// left in another mode, counts as a use too.  It stays when it has side
// effects, stores anything but the whole register (a
// PARALLEL may add clobbers of registers), belongs to a libcall block or
// may throw.  Deleting a definition may leave the registers it read
// without uses, so those are looked at again.  Registers deleted here are
// recorded in *deleted, so that notes mentioning them can go.

// Per insn uid: whether the insn lies inside a libcall block (the insns
// from a REG_LIBCALL note to the REG_RETVAL insn it names).
std::vector<char> libcall_members() {
  std::vector<char> inside(size_t(insn_uid_limit()) + 1, 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    rtx note = insn_p(insn) ? lookup_reg_note(insn, REG_LIBCALL, nullptr) : nullptr;
    if (!note) continue;
    rtx last = note_datum(note), x = insn;
    for (; x; x = insn_next(x)) {
      if (size_t(insn_uid(x)) < inside.size()) inside[size_t(insn_uid(x))] = 1;
      if (x == last) break;
    }
    // A block whose end is not in the chain runs to the chain's end.
    if (!x) break;
    insn = x;
  }
  return inside;
}

bool deletable_definition_p(rtx d, int regno, const std::vector<char> &libcall) {
  if (code_of(d) != INSN || insn_deleted_p(d) || !block_for_insn(d)) return false;
  rtx pattern = insn_pattern(d);
  if (rtx_has_side_effects_p(pattern)) return false;
  if (size_t(insn_uid(d)) >= libcall.size() || libcall[size_t(insn_uid(d))]) return false;
  if (lookup_reg_note(d, REG_LIBCALL, nullptr) || lookup_reg_note(d, REG_RETVAL, nullptr) ||
      lookup_reg_note(d, REG_EH_REGION, nullptr))
    return false;
  auto stores_only_reg = [regno](rtx set) {
    return code_of(set) == SET && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno;
  };
  if (code_of(pattern) == PARALLEL) {
    int sets = 0;
    rtvec v = rtx_vec(pattern, 0);
    for (int i = 0; i < rtvec_len(v); i++) {
      rtx elt = rtvec_elt(v, i);
      if (stores_only_reg(elt)) {
        sets++;
      } else if (code_of(elt) != CLOBBER ||
                 (code_of(rtx_op(elt, 0)) != REG && code_of(rtx_op(elt, 0)) != SCRATCH)) {
        return false;
      }
    }
    return sets == 1;
  }
  return stores_only_reg(pattern);
}

bool uses_outside_p(int regno, rtx d) {
  if (unsigned(regno) >= ccp->df->reg_count) return false;
  for (df_link *link = ccp->df->regs[regno].uses; link; link = link->next) {
    rtx insn = link->ref->insn;
    if (!insn || insn == d || insn_deleted_p(insn)) continue;
    if (code_of(insn) == NOTE && note_line(insn) == NOTE_INSN_DELETED) continue;
    return true;
  }
  return false;
}

// Whether some insn other than d reads register regno, or, for a register
// renamed from a hard register, the hard register itself.
bool register_used_elsewhere_p(int regno, rtx d) {
  if (uses_outside_p(regno, d)) return true;
  int original = ssa_original_regno(regno);
  return original != regno && hard_regno_p(original) && uses_outside_p(original, d);
}

// The registers x mentions, stored or used; not inside CLOBBERs.
void collect_mentioned_registers(rtx x, std::vector<int> &out) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == CLOBBER) return;
  if (code == REG) {
    out.push_back(reg_number(x));
    return;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      collect_mentioned_registers(rtx_op(x, i), out);
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--) collect_mentioned_registers(rtx_vec_elt(x, i, j), out);
    }
  }
}

void quick_dead_code_removal(std::vector<char> &deleted, bool analyse_after) {
  int n = ssa_definition_count();
  std::vector<char> libcall = libcall_members();
  std::vector<char> marked(size_t(n > 0 ? n : 1), 1);
  std::vector<int> heap;
  auto later = [](int a, int b) { return a > b; };
  for (int r = 0; r < n; r++) heap.push_back(r);
  std::vector<int> mentioned;
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    int regno = heap.back();
    heap.pop_back();
    marked[size_t(regno)] = 0;
    if (regno < first_pseudo_register) continue;
    rtx d = ssa_definition_of(regno);
    if (!d || insn_deleted_p(d) || (code_of(d) == NOTE && note_line(d) == NOTE_INSN_DELETED)) continue;
    if (!deletable_definition_p(d, regno, libcall) || register_used_elsewhere_p(regno, d)) continue;
    mentioned.clear();
    collect_mentioned_registers(insn_pattern(d), mentioned);
    for (int m : mentioned)
      if (m >= 0 && m < n && !marked[size_t(m)]) {
        marked[size_t(m)] = 1;
        heap.push_back(m);
        std::push_heap(heap.begin(), heap.end(), later);
      }
    delete_through_dataflow(block_for_insn(d), d);
    ssa_set_definition(regno, nullptr);
    if (size_t(regno) >= deleted.size()) deleted.resize(size_t(regno) + 1, 0);
    deleted[size_t(regno)] = 1;
  }
  if (analyse_after) df_analyse(ccp->df, nullptr, ccp_df_flags);
}

// Whether x mentions a register marked in deleted.
bool mentions_deleted_register(rtx x, const std::vector<char> &deleted) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == REG) return size_t(reg_number(x)) < deleted.size() && deleted[size_t(reg_number(x))];
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (mentions_deleted_register(rtx_op(x, i), deleted)) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (mentions_deleted_register(rtx_vec_elt(x, i, j), deleted)) return true;
    }
  }
  return false;
}

// Equality notes that name a register whose definition was deleted
// describe nothing any more: a later pass could compute from them.
void drop_notes_of_deleted_registers(const std::vector<char> &deleted) {
  bool any = false;
  for (char c : deleted) any |= c != 0;
  if (!any) return;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    if (!insn_p(insn)) continue;
    for (rtx note = insn_reg_notes(insn), next; note; note = next) {
      next = note_next(note);
      if ((note_kind(note) == REG_EQUAL || note_kind(note) == REG_EQUIV) &&
          mentions_deleted_register(note_datum(note), deleted))
        remove_note(insn, note);
    }
  }
}

// The dataflow analysis needs every block reachable from the entry.
bool all_blocks_reachable_p() {
  mark_reachable_blocks();
  for (int i = 0; i < basic_block_count; i++)
    if (!(basic_block_at(i)->flags & BB_REACHABLE)) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------
// The pass.
//
// Before it: the function is in SSA form with its flow graph.  It leaves
// the function in SSA form, the edge and block aux words null.
void ssa_const_propagation() {
  if (!in_ssa_form || !all_blocks_reachable_p()) return;
  begin_alias_analysis();
  ccp_state state{};
  ccp = &state;
  state.df = df_create();
  df_analyse(state.df, nullptr, ccp_df_flags);
  build_insn_block_map(insn_uid_limit());

  std::vector<char> deleted;
  quick_dead_code_removal(deleted, true);

  state.edges = build_edge_index();
  for (int n = 0; n < state.edges->num_edges; n++) state.edges->edges[n]->aux = reinterpret_cast<void *>(intptr_t(n) + 1);
  state.reg_count = ssa_definition_count();
  size_t regs = size_t(state.reg_count > 0 ? state.reg_count : 1);
  size_t blocks = size_t(basic_block_count > 0 ? basic_block_count : 1);
  size_t edges = size_t(state.edges->num_edges > 0 ? state.edges->num_edges : 1);
  state.values = static_cast<lattice_value *>(xcalloc(regs, sizeof(lattice_value)));
  state.ssa_marked = static_cast<char *>(xcalloc(regs, 1));
  state.block_executable = static_cast<char *>(xcalloc(blocks, 1));
  state.edge_executable = static_cast<char *>(xcalloc(edges, 1));
  state.flow_next = static_cast<int *>(xcalloc(edges, sizeof(int)));
  state.pred_stamp = static_cast<int *>(xcalloc(blocks, sizeof(int)));
  init_lattice();

  // The entry block's edges, in their order, start the flow worklist.
  state.flow_head = -1;
  int *tail = &state.flow_head;
  for (cfg_edge *e = entry_block->succ; e; e = e->succ_next) {
    int n = edge_number(e);
    if (n < 0 || state.edge_executable[n]) continue;
    state.edge_executable[n] = 1;
    state.flow_next[n] = -1;
    *tail = n;
    tail = &state.flow_next[n];
  }
  do {
    do {
      process_flow_worklist();
      process_ssa_worklist();
    } while (state.flow_head >= 0);
  } while (release_waiting_jumps());

  substitute_constants();
  remove_unexecutable_edges();
  simplify_decided_jumps();
  empty_unreachable_blocks();
  // The dataflow state is not analysed again: the blocks just emptied are
  // unreachable, which its depth-first orders do not allow, and nothing
  // reads it any more.
  quick_dead_code_removal(deleted, false);
  drop_notes_of_deleted_registers(deleted);

  for (int n = 0; n < state.edges->num_edges; n++)
    if (state.edges->edges[n]) state.edges->edges[n]->aux = nullptr;
  release_edge_index(state.edges);
  std::free(state.values);
  std::free(state.ssa_marked);
  std::free(state.block_executable);
  std::free(state.edge_executable);
  std::free(state.flow_next);
  std::free(state.pred_stamp);
  df_destroy(state.df);
  ccp = nullptr;
  finish_alias_analysis();
}
