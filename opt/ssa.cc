// SSA form: the tables the SSA passes share, the phi helpers and the
// conversion into SSA form.
//
// The conversion places phi nodes at the iterated dominance frontiers of
// each converted register's definitions, where the register is live, and
// then renames by a walk of the dominator tree: a register's first
// definition in the walk keeps its number, every later one gets a fresh
// pseudo, and each use takes the name that reaches it.  A store into part
// of a register also reads it: the insn gets a copy r' = r first (its
// pattern becomes a SEQUENCE of insns, the copies and one holding its own
// pattern, until the conversion out of SSA form takes them apart) and the
// partial store then writes r'.  Registers inside an ADDRESSOF keep their
// names everywhere.
//
// Every walk here is iterative or bounded by the size of an expression, so
// a dominator tree as deep as the function is long costs no stack.

#include "opt/ssa.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"

int in_ssa_form = 0;
virtual_array *ssa_definition = nullptr;
htab_t ssa_rename_from = nullptr;
int ssa_regno_limit = 0;

// ---------------------------------------------------------------------
// The shared tables.  ssa_definition and ssa_rename_from exist from the
// conversion into SSA form until the conversion out of it frees them;
// the accessors also make them on first use, so that a pass can be run
// on a hand-built SSA function.

bool ssa_converted_regno_p(int regno) { return regno >= first_pseudo_register || regno == 16 || regno == 17; }

rtx ssa_definition_of(int regno) {
  if (!ssa_definition || regno < 0 || regno >= ssa_definition->capacity) return nullptr;
  return virtual_array_at<rtx>(ssa_definition, regno);
}

void ssa_set_definition(int regno, rtx insn) {
  if (regno < 0) report_internal_abort("ssa.c", 101, "ssa_set_definition");
  if (!ssa_definition) {
    int size = std::max(3 * pseudo_reg_limit(), regno + 1);
    ssa_definition = virtual_array_create(size, int(sizeof(rtx)), "ssa_definition");
  } else if (regno >= ssa_definition->capacity) {
    // Grows by a quarter of the number asked for (at least to hold it).
    int size = std::max(int(int64_t(regno) * 5 / 4), regno + 1);
    ssa_definition = virtual_array_grow(ssa_definition, size);
  }
  virtual_array_at<rtx>(ssa_definition, regno) = insn;
}

int ssa_definition_count() { return ssa_definition ? ssa_definition->capacity : 0; }

static hashval_t rename_entry_hash(const void *entry) {
  return hashval_t(static_cast<const ssa_rename_entry *>(entry)->regno);
}
static int rename_entry_equal(const void *entry, const void *key) {
  return static_cast<const ssa_rename_entry *>(entry)->regno == static_cast<const ssa_rename_entry *>(key)->regno;
}
static void rename_entry_free(void *entry) { std::free(entry); }

void ssa_rename_from_insert(int regno, rtx original) {
  if (!ssa_rename_from) ssa_rename_from = htab_create(64, rename_entry_hash, rename_entry_equal, rename_entry_free);
  ssa_rename_entry key = {regno, nullptr};
  void **slot = htab_find_slot(ssa_rename_from, &key, INSERT);
  if (*slot) std::free(*slot);
  ssa_rename_entry *entry = static_cast<ssa_rename_entry *>(xmalloc(sizeof(ssa_rename_entry)));
  entry->regno = regno;
  entry->original = original;
  *slot = entry;
}

rtx ssa_rename_from_lookup(int regno) {
  if (!ssa_rename_from) return nullptr;
  ssa_rename_entry key = {regno, nullptr};
  void *entry = htab_find(ssa_rename_from, &key);
  return entry ? static_cast<ssa_rename_entry *>(entry)->original : nullptr;
}

int ssa_original_regno(int regno) {
  rtx original = ssa_rename_from_lookup(regno);
  return original ? reg_number(original) : regno;
}

// ---------------------------------------------------------------------
// Phi nodes: (set R (phi [value0 block0 value1 block1 ...])), at the start
// of their block before every other real insn.  The helpers need the flow
// graph; they change nothing but the pair dropped.

bool phi_node_p(rtx insn) {
  if (!insn || code_of(insn) != INSN) return false;
  rtx pattern = insn_pattern(insn);
  return pattern && code_of(pattern) == SET && code_of(set_src(pattern)) == PHI_RTX;
}

static rtvec phi_pairs(rtx set) { return rtx_vec(set_src(set), 0); }

// The position of block number's value in the phi SET, or -1.
static int phi_alternative_position(rtx set, int block) {
  rtvec v = phi_pairs(set);
  for (int i = 0; v && i + 1 < rtvec_len(v); i += 2)
    if (int_value(rtvec_elt(v, i + 1)) == block) return i;
  return -1;
}

int phi_drop_alternative(rtx set, cfg_block *bb) {
  int i = phi_alternative_position(set, int(bb->index));
  if (i < 0) return 0;
  rtvec v = phi_pairs(set);
  int last = rtvec_len(v) - 2;
  rtvec_elt(v, i) = rtvec_elt(v, last);
  rtvec_elt(v, i + 1) = rtvec_elt(v, last + 1);
  v->num_elem -= 2;
  return 1;
}

// The basic-block note of block, after its label if it has one.
static rtx block_note(cfg_block *block) {
  rtx insn = block->head;
  if (code_of(insn) == CODE_LABEL) insn = insn_next(insn);
  return insn;
}

// Calls fn on each phi at the start of block (they come before its first
// other real insn) until fn answers non-zero.
template <typename Fn>
static int for_each_phi_of(cfg_block *block, Fn fn) {
  rtx note = block_note(block);
  if (!note || note == block->end) return 0;
  for (rtx insn = insn_next(note); insn; insn = insn_next(insn)) {
    if (phi_node_p(insn)) {
      if (int result = fn(insn)) return result;
    } else if (insn_p(insn)) {
      return 0;
    }
    if (insn == block->end) return 0;
  }
  return 0;
}

int for_each_successor_phi(cfg_block *block, int (*fn)(rtx insn, int dest_regno, int src_regno, void *data),
                           void *data) {
  if (block == exit_block) return 0;
  int index = int(block->index);
  for (cfg_edge *e = block->succ; e; e = e->succ_next) {
    cfg_block *dest = e->dest;
    if (dest == exit_block || dest == entry_block) continue;
    // The phis of a block mostly have their pairs in one order: the place
    // of block's pair in one phi is tried first in the next, so that a
    // join of many predecessors and many phis is not searched through
    // for every pair.
    int hint = -1;
    int result = for_each_phi_of(dest, [&](rtx phi) {
      rtx set = insn_pattern(phi);
      rtvec v = phi_pairs(set);
      int i = hint;
      if (i < 0 || !v || i + 1 >= rtvec_len(v) || int_value(rtvec_elt(v, i + 1)) != index)
        i = phi_alternative_position(set, index);
      if (i < 0) return 0;
      hint = i;
      rtx value = rtvec_elt(phi_pairs(set), i);
      // A value not known yet (pc) or a constant makes no register live.
      if (code_of(value) != REG) return 0;
      return fn(phi, reg_number(set_dest(set)), reg_number(value), data);
    });
    if (result) return result;
  }
  return 0;
}

// ---------------------------------------------------------------------
// The conversion.  Needs the cleaned flow graph and no SSA form; leaves
// the SSA form described at the top, with its tables filled.

namespace {

// One definition being renamed: the location in its insn that holds the
// register, the register and its new name, and the name the register had
// before (restored once the block and every block it dominates are done).
struct rename_record {
  int next;
  rtx *location;
  rtx old_reg;
  rtx new_reg;
  rtx prev_name;
  rtx insn;
};

// State of one conversion.  The current name of a register: null when it
// was never named, pc when it was named before but is not valid here.
struct conversion {
  int blocks = 0;
  int regs = 0;  // ssa_regno_limit
  std::vector<int> idom;
  std::vector<int> child_start, children;  // the dominator tree, children in block order
  std::vector<std::vector<int>> frontier;  // sorted block numbers
  std::vector<rtx> pseudo_names;           // by register number - 53
  // Registers inside an ADDRESSOF: the address may later stand for the
  // register's home in memory, which every version would have to share,
  // so they are left as they are.
  std::vector<unsigned char> in_addressof;
  rtx hard_names[first_pseudo_register][NUM_MACHINE_MODES] = {};
  std::vector<rename_record> records;
  // While renaming, each edge's aux holds 1 + the position of its
  // source's pair in the phis of its destination as they were made; a
  // pair that gets no value is nulled and dropped after the renaming, in
  // the order of rename_rank (each block's place in the renaming).
  std::vector<int> rename_rank;
};

conversion *conv = nullptr;

rtx &current_name(rtx reg) {
  int regno = reg_number(reg);
  if (regno >= first_pseudo_register) {
    if (regno >= conv->regs) report_internal_abort("ssa.c", 102, "current_name");
    return conv->pseudo_names[size_t(regno - first_pseudo_register)];
  }
  return conv->hard_names[regno][mode_of(reg)];
}

bool valid_name_p(rtx name) { return name && name != pc_expr; }

// Whether this conversion renames register regno.
bool renamed_regno_p(int regno) {
  if (!ssa_converted_regno_p(regno)) return false;
  return regno >= int(conv->in_addressof.size()) || !conv->in_addressof[size_t(regno)];
}

// The context of rename_insn_1: the insn walked and its definitions not
// yet applied (pushed at the front).
struct rename_context {
  rtx insn;
  int new_list;
  int *done_list;
};

void create_delayed_rename(rename_context *context, rtx *location) {
  rtx reg = *location;
  if (code_of(reg) != REG || !renamed_regno_p(reg_number(reg)) || reg_number(reg) >= conv->regs)
    report_internal_abort("ssa.c", 103, "create_delayed_rename");
  rename_record r = {context->new_list, location, reg, nullptr, current_name(reg), context->insn};
  conv->records.push_back(r);
  context->new_list = int(conv->records.size()) - 1;
}

// A fresh pseudo of mode.  A complex mode gets a register of its own, as
// the register it renames is one.
rtx fresh_pseudo(machine_mode mode) {
  int saved = concat_pseudos;
  concat_pseudos = 0;
  rtx reg = gen_reg_rtx(mode);
  concat_pseudos = saved;
  return reg;
}

// Gives every definition of the context's new list its name and moves the
// list in front of the block's done list.
void apply_delayed_renames(rename_context *context) {
  int last = -1;
  for (int i = context->new_list; i >= 0; i = conv->records[size_t(i)].next) {
    rename_record &r = conv->records[size_t(i)];
    rtx &name = current_name(r.old_reg);
    if (name != r.prev_name) report_internal_abort("ssa.c", 104, "apply_delayed_renames");
    if (r.prev_name || hard_regno_p(reg_number(r.old_reg))) {
      r.new_reg = fresh_pseudo(mode_of(r.old_reg));
    } else {
      r.new_reg = r.old_reg;
      r.prev_name = pc_expr;
    }
    name = r.new_reg;
    ssa_set_definition(reg_number(r.new_reg), r.insn);
    ssa_rename_from_insert(reg_number(r.new_reg), r.old_reg);
    last = i;
  }
  if (last >= 0) {
    conv->records[size_t(last)].next = *context->done_list;
    *context->done_list = context->new_list;
  }
  context->new_list = -1;
}

// The innermost register of a partial destination, or null.
rtx *partial_store_register(rtx *location) {
  rtx x = *location;
  rtx_code c = code_of(x);
  if (c != SUBREG && c != STRICT_LOW_PART && c != ZERO_EXTRACT && c != SIGN_EXTRACT) return nullptr;
  while (code_of(*location) == SUBREG || code_of(*location) == STRICT_LOW_PART ||
         code_of(*location) == ZERO_EXTRACT || code_of(*location) == SIGN_EXTRACT)
    location = &rtx_op(*location, 0);
  if (code_of(*location) != REG || !renamed_regno_p(reg_number(*location))) return nullptr;
  return location;
}

// The walk of one insn for walk_rtx_subexprs: a use of a converted
// register takes its current name, a store into one gets a delayed
// rename (the source is walked first, with the old names), a store into
// part of one first copies it into a new name, phis are left to their
// predecessors and registers inside an ADDRESSOF are left alone.
int rename_insn_1(rtx *location, void *data) {
  rename_context *context = static_cast<rename_context *>(data);
  rtx x = *location;
  if (!x) return 0;
  switch (code_of(x)) {
    case CLOBBER: {
      rtx reg = rtx_op(x, 0);
      if (code_of(reg) != REG) return 0;
      int regno = reg_number(reg);
      if (renamed_regno_p(regno) && regno < conv->regs) {
        rtx name = current_name(reg);
        if (valid_name_p(name)) rtx_op(x, 0) = name;
      }
      return -1;
    }
    case REG: {
      int regno = reg_number(x);
      if (!renamed_regno_p(regno)) return -1;
      if (regno < conv->regs) {
        rtx name = current_name(x);
        if (valid_name_p(name)) {
          if (mode_of(name) != mode_of(x)) report_internal_abort("ssa.c", 105, "rename_insn_1");
          *location = name;
        }
      }
      return -1;
    }
    case PHI_RTX:
    case ADDRESSOF:
      return -1;
    case SET: {
      rtx *dest = &set_dest(x);
      // A paradoxical subreg redefines the whole register.
      if (code_of(*dest) == SUBREG && code_of(subreg_inner(*dest)) == REG &&
          renamed_regno_p(reg_number(subreg_inner(*dest))) &&
          mode_size(mode_of(*dest)) > mode_size(mode_of(subreg_inner(*dest))))
        dest = &subreg_inner(*dest);
      if (code_of(*dest) == REG) {
        if (!renamed_regno_p(reg_number(*dest))) return 0;
        create_delayed_rename(context, dest);
        walk_rtx_subexprs(&set_src(x), rename_insn_1, context);
        return -1;
      }
      if (rtx *inner = partial_store_register(dest)) {
        // The partial store reads the register too: copy it into a new
        // name first, and let the store write that name.
        int saved = context->new_list;
        context->new_list = -1;
        rtx reg = *inner;
        rtx copy = emit_insn(gen_rtx_fmt_ee(SET, VOID, reg, reg));
        walk_rtx_subexprs(&insn_pattern(copy), rename_insn_1, context);
        apply_delayed_renames(context);
        context->new_list = saved;
        return 0;
      }
      return 0;
    }
    default:
      return 0;
  }
}

// Renames the insns of block and gives the phis of its successors their
// values from it.
void rename_block_insns(cfg_block *block, int *done_list) {
  int index = int(block->index);
  for (rtx insn = block->head;; insn = insn_next(insn)) {
    if (insn_p(insn)) {
      rename_context context = {insn, -1, done_list};
      push_insn_sequence();
      walk_rtx_subexprs(&insn_pattern(insn), rename_insn_1, &context);
      walk_rtx_subexprs(&insn_reg_notes(insn), rename_insn_1, &context);
      if (rtx copies = chain_first_insn()) {
        // Only an INSN may hold a SEQUENCE of our own.
        if (code_of(insn) != INSN) report_internal_abort("ssa.c", 116, "rename_block");
        // The elements are insns (the copies, then one holding the insn's
        // own pattern), as in every SEQUENCE in an insn: linking insns
        // next to this one keeps the ends of its elements linked too.
        int count = 1;
        for (rtx c = copies; c; c = insn_next(c)) count++;
        rtvec v = new_rtvec(count);
        int i = 0;
        for (rtx c = copies; c; c = insn_next(c)) rtvec_elt(v, i++) = c;
        rtvec_elt(v, i) = new_insn_raw(insn_pattern(insn));
        insn_pattern(insn) = gen_rtx_fmt_E(SEQUENCE, VOID, v);
        insn_icode(insn) = -1;
      }
      pop_insn_sequence();
      apply_delayed_renames(&context);
    }
    if (insn == block->end) break;
  }

  for (cfg_edge *e = block->succ; e; e = e->succ_next) {
    cfg_block *s = e->dest;
    if (s == exit_block || s == entry_block) continue;
    int position = int(intptr_t(e->aux)) - 1;
    for_each_phi_of(s, [&](rtx phi) {
      rtx set = insn_pattern(phi);
      rtx reg = set_dest(set);
      if (reg_number(reg) >= conv->regs) {
        reg = ssa_rename_from_lookup(reg_number(reg));
        if (!reg) report_internal_abort("ssa.c", 106, "rename_block");
      }
      rtvec v = phi_pairs(set);
      if (position < 0 || position + 1 >= rtvec_len(v) || int_value(rtvec_elt(v, position + 1)) != index)
        report_internal_abort("ssa.c", 107, "rename_block");
      rtx name = current_name(reg);
      if (valid_name_p(name)) {
        if (mode_of(set_dest(set)) == VOID)
          put_mode(set_dest(set), mode_of(name));
        else if (mode_of(set_dest(set)) != mode_of(name))
          report_internal_abort("ssa.c", 108, "rename_block");
        rtvec_elt(v, position) = name;
      } else {
        // Dropped once the renaming is over, in renaming order.
        rtvec_elt(v, position) = nullptr;
      }
      return 0;
    });
  }
}

// Step 4 of a block: its definitions are written and the names they hid
// come back.
void finish_block(int done_list) {
  for (int i = done_list; i >= 0;) {
    rename_record &r = conv->records[size_t(i)];
    if (*r.location != r.old_reg) report_internal_abort("ssa.c", 109, "rename_block");
    *r.location = r.new_reg;
    current_name(r.old_reg) = r.prev_name;
    i = r.next;
  }
}

}  // namespace

namespace {

// The immediate dominators and the dominator tree.  Every block but block
// 0 must have an immediate dominator (the entry block's only successor is
// block 0 and the graph is cleaned), else the renaming could not reach it.
void compute_dominator_tree(FILE *dump) {
  int n = conv->blocks;
  conv->idom.assign(size_t(n), -1);
  if (n) compute_dominators(conv->idom.data(), nullptr, 0);
  if (dump) {
    std::fputs(";; Immediate Dominators:\n", dump);
    for (int b = 0; b < n; b++) std::fprintf(dump, ";\t%3d = %3d\n", b, conv->idom[size_t(b)]);
  }
  conv->child_start.assign(size_t(n) + 1, 0);
  for (int b = 1; b < n; b++) {
    int d = conv->idom[size_t(b)];
    if (d < 0 || d >= n) report_internal_abort("ssa.c", 110, "convert_to_ssa");
    conv->child_start[size_t(d) + 1]++;
  }
  for (int b = 0; b < n; b++) conv->child_start[size_t(b) + 1] += conv->child_start[size_t(b)];
  conv->children.assign(size_t(n ? n - 1 : 0), 0);
  std::vector<int> fill(conv->child_start.begin(), conv->child_start.end() - 1);
  for (int b = 1; b < n; b++) conv->children[size_t(fill[size_t(conv->idom[size_t(b)])]++)] = b;
}

// Writes rows of set bits (sorted block numbers) as fixed_bitset_vector_dump
// writes a vector of bitsets of `bits` bits.
template <typename Row>
void dump_rows(FILE *dump, const char *title, const char *label, int rows, int bits, Row row) {
  std::fprintf(dump, "%s\n", title);
  fixed_bitset *scratch = fixed_bitset_alloc(unsigned(bits));
  for (int i = 0; i < rows; i++) {
    std::fprintf(dump, "%s %d\n", label, i);
    const std::vector<int> *set = row(i);
    if (set)
      for (int b : *set) fixed_bitset_set(scratch, unsigned(b));
    fixed_bitset_dump(dump, scratch);
    if (set)
      for (int b : *set) fixed_bitset_reset(scratch, unsigned(b));
  }
  std::free(scratch);
  std::fputc('\n', dump);
}

// Dominance frontiers, by a walk of the dominator tree from block 0 that
// finishes every child before its parent: the frontier of b holds its
// successors that b does not immediately dominate and the blocks of its
// children's frontiers that b does not immediately dominate.
void compute_frontiers() {
  int n = conv->blocks;
  conv->frontier.assign(size_t(n), {});
  if (!n) return;
  std::vector<int> mark(size_t(n), -1);
  std::vector<std::pair<int, int>> stack;  // block, next child position
  stack.push_back({0, conv->child_start[0]});
  while (!stack.empty()) {
    auto &top = stack.back();
    int b = top.first;
    if (top.second < conv->child_start[size_t(b) + 1]) {
      int c = conv->children[size_t(top.second++)];
      stack.push_back({c, conv->child_start[size_t(c)]});
      continue;
    }
    std::vector<int> &df = conv->frontier[size_t(b)];
    for (cfg_edge *e = basic_block_at(b)->succ; e; e = e->succ_next) {
      int s = int(e->dest->index);
      if (s < 0 || conv->idom[size_t(s)] == b || mark[size_t(s)] == b) continue;
      mark[size_t(s)] = b;
      df.push_back(s);
    }
    for (int i = conv->child_start[size_t(b)]; i < conv->child_start[size_t(b) + 1]; i++)
      for (int x : conv->frontier[size_t(conv->children[size_t(i)])]) {
        if (conv->idom[size_t(x)] == b || mark[size_t(x)] == b) continue;
        mark[size_t(x)] = b;
        df.push_back(x);
      }
    std::sort(df.begin(), df.end());
    stack.pop_back();
  }
}

int note_addressof_register(rtx *location, void *) {
  rtx x = *location;
  if (x && code_of(x) == ADDRESSOF && code_of(rtx_op(x, 0)) == REG) {
    int regno = reg_number(rtx_op(x, 0));
    if (regno < conv->regs) conv->in_addressof[size_t(regno)] = 1;
  }
  return 0;
}

void find_addressof_registers() {
  conv->in_addressof.assign(size_t(conv->regs), 0);
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) {
      walk_rtx_subexprs(&insn_pattern(insn), note_addressof_register, nullptr);
      walk_rtx_subexprs(&insn_reg_notes(insn), note_addressof_register, nullptr);
    }
}

struct def_block_search {
  std::vector<int> *last_block;
  std::vector<std::pair<int, int>> *defs;  // register, block
  machine_mode *hard_mode;                 // by register number: see hard_set_modes
  int block;
};

void note_definition_block(rtx dest, rtx setter, void *data) {
  def_block_search *s = static_cast<def_block_search *>(data);
  if (code_of(dest) != REG) return;
  int regno = reg_number(dest);
  if (!renamed_regno_p(regno) || regno >= int(s->last_block->size())) return;
  if (hard_regno_p(regno) && code_of(setter) == SET) {
    machine_mode &m = s->hard_mode[regno];
    if (m == NUM_MACHINE_MODES)
      m = mode_of(dest);
    else if (m != mode_of(dest))
      m = VOID;
  }
  if ((*s->last_block)[size_t(regno)] == s->block) return;
  (*s->last_block)[size_t(regno)] = s->block;
  s->defs->push_back({regno, s->block});
}

// The blocks in which each register is stored into, in block order, as
// ranges of one array (register k's are def_list[def_start[k] ..
// def_start[k + 1])).  hard_set_modes: for each converted hard register,
// the mode in which SETs store into it (NUM_MACHINE_MODES when none does,
// VOID when they differ).
void find_definition_blocks(std::vector<int> &def_start, std::vector<int> &def_list, machine_mode *hard_mode) {
  int r = conv->regs;
  std::vector<int> last_block(size_t(r), -1);
  std::vector<std::pair<int, int>> defs;
  for (int b = 0; b < conv->blocks; b++) {
    cfg_block *block = basic_block_at(b);
    def_block_search s = {&last_block, &defs, hard_mode, b};
    for (rtx insn = block->head;; insn = insn_next(insn)) {
      if (insn_p(insn)) walk_pattern_stores(insn_pattern(insn), note_definition_block, &s);
      if (insn == block->end) break;
    }
  }
  def_start.assign(size_t(r) + 1, 0);
  for (auto &d : defs) def_start[size_t(d.first) + 1]++;
  for (int k = 0; k < r; k++) def_start[size_t(k) + 1] += def_start[size_t(k)];
  def_list.assign(defs.size(), 0);
  std::vector<int> fill(def_start.begin(), def_start.end() - 1);
  for (auto &d : defs) def_list[size_t(fill[size_t(d.first)]++)] = d.second;
}

// Iterated dominance frontiers, one register at a time: sweeps over the
// worklist in block order, each taken block adding the blocks of its
// frontier not yet in the register's set to the worklist (a block after
// the sweep's position is taken in the same sweep, one before it in the
// next) and its frontier to the set, until a sweep takes nothing.  The
// worklist is kept as a heap of the blocks ahead of the position and a
// list of those behind, so a register costs the size of the frontiers it
// takes, not the block count per sweep.  Answers the total of sweeps.
int compute_iterated_frontiers(const std::vector<int> &def_start, const std::vector<int> &def_list,
                               std::vector<std::vector<int>> &idf) {
  int n = conv->blocks, r = conv->regs;
  idf.assign(size_t(r), {});
  std::vector<unsigned char> in_worklist(size_t(n), 0), in_set(size_t(n), 0);
  std::priority_queue<int, std::vector<int>, std::greater<int>> ahead;
  std::vector<int> behind;
  int total = 0;
  for (int k = 0; k < r; k++) {
    std::vector<int> &set = idf[size_t(k)];
    for (int i = def_start[size_t(k)]; i < def_start[size_t(k) + 1]; i++) {
      in_worklist[size_t(def_list[size_t(i)])] = 1;
      ahead.push(def_list[size_t(i)]);
    }
    bool changed;
    do {
      changed = false;
      total++;
      int position = -1;
      while (!ahead.empty()) {
        int b = ahead.top();
        ahead.pop();
        position = b;
        in_worklist[size_t(b)] = 0;
        changed = true;
        for (int x : conv->frontier[size_t(b)]) {
          if (in_set[size_t(x)]) continue;
          in_set[size_t(x)] = 1;
          set.push_back(x);
          if (in_worklist[size_t(x)]) continue;
          in_worklist[size_t(x)] = 1;
          if (x > position)
            ahead.push(x);
          else
            behind.push_back(x);
        }
      }
      for (int b : behind) ahead.push(b);
      behind.clear();
    } while (changed);
    for (int x : set) in_set[size_t(x)] = 0;
    std::sort(set.begin(), set.end());
  }
  return total;
}

// Inserts a phi for register regno at the start of block, with one pair
// (pc, predecessor) per predecessor edge that does not come from the
// entry block, unless there is none.  A hard register's names are kept
// per mode, so its phi takes the one mode in which it is set (mode): a
// phi of no mode could take no name and would give a pseudo of no mode.
// Its SETs in different modes meeting where it is live is refused as an
// internal error (the flags register never lives across blocks so early).
void insert_phi(int regno, cfg_block *block, machine_mode mode) {
  int count = 0;
  for (cfg_edge *e = block->pred; e; e = e->pred_next)
    if (e->src != entry_block) count++;
  if (!count) return;
  if (hard_regno_p(regno) && (mode == NUM_MACHINE_MODES || mode == VOID))
    report_internal_abort("ssa.c", 115, "insert_phi");
  rtx reg = hard_regno_p(regno) ? gen_raw_REG(mode, regno) : current_emit_status->reg_rtx[regno];
  if (!reg) report_internal_abort("ssa.c", 111, "insert_phi");
  rtvec v = new_rtvec(2 * count);
  int i = 0;
  for (cfg_edge *e = block->pred; e; e = e->pred_next) {
    if (e->src == entry_block) continue;
    rtvec_elt(v, i++) = pc_expr;
    rtvec_elt(v, i++) = int_rtx(int32_t(e->src->index));
  }
  rtx set = gen_rtx_fmt_ee(SET, VOID, reg, gen_rtx_fmt_E(PHI_RTX, VOID, v));
  rtx note = block_note(block);
  if (!note || !basic_block_note_p(note)) report_internal_abort("ssa.c", 112, "insert_phi");
  if (block->end == note)
    emit_insn_after(set, note);
  else
    emit_insn_before(set, insn_next(note));
}

// The renaming, as a walk of the dominator tree from block 0 with an
// explicit stack: a block's insns and its successors' phis on the way
// down, its definitions written on the way up.
void rename_registers() {
  int n = conv->blocks;
  conv->rename_rank.assign(size_t(n), -1);
  if (!n) return;
  // Each edge's position in its destination's phis as they were made.
  for (int b = 0; b < n; b++) {
    int position = 0;
    for (cfg_edge *e = basic_block_at(b)->pred; e; e = e->pred_next) {
      if (e->src == entry_block) continue;
      e->aux = reinterpret_cast<void *>(intptr_t(position) + 1);
      position += 2;
    }
  }
  struct frame {
    int block;
    int next_child;
    int done_list;
  };
  std::vector<frame> stack;
  int rank = 0;
  auto enter = [&](int b) {
    conv->rename_rank[size_t(b)] = rank++;
    stack.push_back({b, conv->child_start[size_t(b)], -1});
    rename_block_insns(basic_block_at(b), &stack.back().done_list);
  };
  enter(0);
  while (!stack.empty()) {
    frame &top = stack.back();
    if (top.next_child < conv->child_start[size_t(top.block) + 1]) {
      enter(conv->children[size_t(top.next_child++)]);
      continue;
    }
    finish_block(top.done_list);
    stack.pop_back();
  }
  for (int b = 0; b < n; b++)
    if (conv->rename_rank[size_t(b)] < 0) report_internal_abort("ssa.c", 113, "convert_to_ssa");
  for (int b = 0; b < n; b++)
    for (cfg_edge *e = basic_block_at(b)->pred; e; e = e->pred_next) e->aux = nullptr;
}

// Drops the pairs that got no value, in the order in which their blocks
// were renamed, each by moving the last pair into its place.
void drop_unnamed_alternatives() {
  std::vector<int> position(size_t(conv->blocks), -1);
  std::vector<int> dropped;
  for (int b = 0; b < conv->blocks; b++) {
    for_each_phi_of(basic_block_at(b), [&](rtx phi) {
      rtvec v = phi_pairs(insn_pattern(phi));
      dropped.clear();
      for (int i = 0; i + 1 < rtvec_len(v); i += 2) {
        int pred = int(int_value(rtvec_elt(v, i + 1)));
        position[size_t(pred)] = i;
        if (!rtvec_elt(v, i)) dropped.push_back(pred);
      }
      std::sort(dropped.begin(), dropped.end(),
                [](int a, int b) { return conv->rename_rank[size_t(a)] < conv->rename_rank[size_t(b)]; });
      for (int pred : dropped) {
        int i = position[size_t(pred)];
        int last = rtvec_len(v) - 2;
        rtvec_elt(v, i) = rtvec_elt(v, last);
        rtvec_elt(v, i + 1) = rtvec_elt(v, last + 1);
        position[size_t(int_value(rtvec_elt(v, i + 1)))] = i;
        v->num_elem -= 2;
      }
      return 0;
    });
  }
}

}  // namespace

// The conversion into SSA form.  Needs the flow graph of the function,
// cleaned; leaves every converted register set by one insn, phi nodes at
// the starts of the blocks where definitions meet and the register is
// live, ssa_definition and ssa_rename_from filled and in_ssa_form set.
void convert_to_ssa() {
  if (in_ssa_form) report_internal_abort("ssa.c", 114, "convert_to_ssa");
  // The jump dump stays open over the SSA steps: write only into ours.
  FILE *dump = dump_file_table[DFI_ssa].enabled ? pass_dump_stream : nullptr;
  analyse_register_life(chain_first_insn(), nullptr, 0);

  conversion state;
  conv = &state;
  state.blocks = basic_block_count;
  compute_dominator_tree(dump);
  compute_frontiers();
  if (dump)
    dump_rows(dump, ";; Dominance Frontiers:", "; Basic Block", state.blocks, state.blocks,
              [](int b) { return &conv->frontier[size_t(b)]; });

  int r = pseudo_reg_limit();
  ssa_regno_limit = r;
  state.regs = r;
  find_addressof_registers();
  std::vector<int> def_start, def_list;
  machine_mode hard_set_modes[first_pseudo_register];
  for (machine_mode &m : hard_set_modes) m = NUM_MACHINE_MODES;
  find_definition_blocks(def_start, def_list, hard_set_modes);
  std::vector<std::vector<int>> idf;
  int passes = compute_iterated_frontiers(def_start, def_list, idf);
  if (dump) {
    dump_rows(dump, ";; Iterated Dominance Frontiers:", "; Register", r, state.blocks,
              [&idf](int k) { return &idf[size_t(k)]; });
    std::fprintf(dump, "Iterated dominance frontier: %d passes on %d regs.\n", passes, r);
  }

  for (int k = 0; k < r; k++) {
    if (!renamed_regno_p(k)) continue;
    for (int b : idf[size_t(k)]) {
      cfg_block *block = basic_block_at(b);
      if (block->live_at_start && bitmap_test_bit(block->live_at_start, k))
        insert_phi(k, block, hard_regno_p(k) ? hard_set_modes[k] : VOID);
    }
  }
  idf.clear();
  def_list.clear();

  state.pseudo_names.assign(size_t(r > first_pseudo_register ? r - first_pseudo_register : 0), nullptr);
  if (!ssa_definition) ssa_definition = virtual_array_create(std::max(3 * r, 1), int(sizeof(rtx)), "ssa_definition");
  if (!ssa_rename_from) ssa_rename_from = htab_create(64, rename_entry_hash, rename_entry_equal, rename_entry_free);
  rename_registers();
  drop_unnamed_alternatives();

  conv = nullptr;
  in_ssa_form = 1;
  reg_scan_insns(chain_first_insn(), pseudo_reg_limit(), 1);
}
