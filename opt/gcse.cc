// Global common-subexpression elimination over the control-flow graph of
// one function, and the null-pointer check elimination of the jump
// clean-ups.
//
// Before the pass: the flow graph is built and cleaned, the register scan
// information is current and the function does not call setjmp.  Each
// pass of gcse_driver runs constant and copy propagation, then partial
// redundancy elimination with load motion (or, at -Os, classic global CSE
// and code hoisting); a final propagation folds the conditional jumps that
// became constant.  The pass leaves: redundant computations replaced by
// copies from new pseudos, computations inserted on edges (which may add
// blocks), the flow graph up to date, and insns it made or changed with
// their codes reset so that recognition runs again.  Its answer tells the
// driver whether jump optimisation must run again.

#include "opt/gcse.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/params.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/except.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/cfganal.h"
#include "rtl/cfgrtl.h"
#include "rtl/dominance.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/jump.h"
#include "rtl/lcm.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "rtl/simplify-rtx.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

// =========================================================================
// The driver, the insn and register tables, the hash tables and the local properties.
//
// The driver, the insn and register tables, the expression and set tables
// with their scanning, the operand tests and the local properties.
//
// Everything here lives for one call of gcse_driver, except the table of
// copyable modes and the candidate test's scratch insn.  The per-block
// set information (register spans, register sets, memory-store lists)
// describes the chain as the last scan saw it; the sub-passes keep it
// right for the insns they walk through the running sets
// (gcse_reset_block_sets, gcse_record_insn_sets).  Every test answers
// "changed" or "killed" where it cannot tell: an insn without an ordinal,
// a block or register beyond the tables.
// =========================================================================

FILE *gcse_dump;
int gcse_rerun_jump_opt;
unsigned gcse_regno_limit;
int gcse_bytes_used;
int gcse_replacement_count;
int gcse_new_insn_count;
char copyable_mode[NUM_MACHINE_MODES];
obstack gcse_record_obstack;
gcse_hash_table gcse_expr_table;
gcse_hash_table gcse_set_table;
int gcse_insn_count;
reg_def_entry **reg_def_table;
unsigned reg_def_table_size;
reg_set_span *gcse_reg_set_spans;
fixed_bitset **block_reg_sets;
rtx *block_mem_stores;
rtx *block_mem_store_addrs;

// Internal-error sites of this file.
static const char spine_file_name[] = "gcse.c";

// One past the last register that reg occupies: a hard register of a wide
// mode covers its neighbours too, and a set or a use of one of them must
// count for all.
static int spine_reg_end(rtx reg) {
  int regno = reg_number(reg);
  if (!hard_regno_p(regno)) return regno + 1;
  int n = hard_regno_nregs(regno, mode_of(reg));
  int end = regno + (n > 1 ? n : 1);
  return end < first_pseudo_register ? end : first_pseudo_register;
}

// Calls fn on every register that an auto-increment or auto-modify
// address in x changes.  Such a register is set by the insn although no
// store names it (a push changes the stack pointer).
static void spine_autoinc_regs(rtx x, void (*fn)(rtx reg, void *data), void *data) {
  if (!x) return;
  rtx_code code = code_of(x);
  if ((code == PRE_DEC || code == PRE_INC || code == POST_DEC || code == POST_INC || code == PRE_MODIFY ||
       code == POST_MODIFY) &&
      rtx_op(x, 0) && code_of(rtx_op(x, 0)) == REG)
    fn(rtx_op(x, 0), data);
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (fmt[i] == 'e') {
      spine_autoinc_regs(rtx_op(x, i), fn, data);
    } else if (fmt[i] == 'E') {
      rtvec v = rtx_vec(x, i);
      for (int j = 0; v && j < rtvec_len(v); j++) spine_autoinc_regs(rtvec_elt(v, j), fn, data);
    }
  }
}

// ---------------------------------------------------------------------
// Insn ordinals and the per-pass tables.
//
// Before: the insn chain and its flow graph.  After gcse_alloc_insn_tables:
// every insn of the chain has an ordinal (real insns from 0 in chain
// order, the others that of the next real insn), the block register sets
// are cleared over gcse_regno_limit registers and the memory-store lists
// are empty; gcse_free_insn_tables releases all of it.

static int *spine_uid_ordinal;     // by uid, -1 for insns made later
static int spine_uid_ordinal_size;
static rtx *spine_ordinal_insns;
static int spine_block_sets_count;    // blocks of block_reg_sets
static unsigned spine_block_sets_width;  // registers of each
static int spine_store_list_count;    // blocks of the memory-store lists
// Blocks whose store lists are non-empty (each listed once), so that
// emptying the lists costs what they hold, not the number of blocks.
static int *spine_store_blocks;
static int spine_store_block_count;
// Per block, whether its address list holds a call: transparency of
// memory is then decided without walking the list.
static unsigned char *spine_store_has_call;
static int spine_reg_span_count;
// The block being scanned by gcse_build_table, else -1; the register
// spans describe this block only while it is scanned.
static int spine_scan_block = -1;
// The registers stored so far in the block being walked (running set).
static bitmap_head spine_running_regs;
static int spine_running_regs_ready;

int gcse_insn_ordinal(rtx insn) {
  int uid = insn_uid(insn);
  if (!spine_uid_ordinal || uid < 0 || uid >= spine_uid_ordinal_size) return -1;
  return spine_uid_ordinal[uid];
}

rtx gcse_ordinal_insn(int ordinal) {
  if (!spine_ordinal_insns || ordinal < 0 || ordinal >= gcse_insn_count) return nullptr;
  return spine_ordinal_insns[ordinal];
}

void gcse_alloc_block_store_lists(int n_blocks) {
  if (n_blocks < 0) n_blocks = 0;
  size_t count = size_t(n_blocks) + 1;
  block_mem_stores = static_cast<rtx *>(gcse_alloc(count * sizeof(rtx)));
  block_mem_store_addrs = static_cast<rtx *>(gcse_alloc(count * sizeof(rtx)));
  spine_store_blocks = static_cast<int *>(gcse_alloc(count * sizeof(int)));
  spine_store_has_call = static_cast<unsigned char *>(gcse_alloc(count));
  std::memset(spine_store_has_call, 0, count);
  std::memset(block_mem_stores, 0, count * sizeof(rtx));
  std::memset(block_mem_store_addrs, 0, count * sizeof(rtx));
  spine_store_list_count = n_blocks;
  spine_store_block_count = 0;
}

// Returns every node of the lists to its cache; the arrays stay.
static void spine_empty_store_lists() {
  for (int i = 0; i < spine_store_block_count; i++) {
    int b = spine_store_blocks[i];
    release_insn_list_chain(&block_mem_stores[b]);
    rtx node = block_mem_store_addrs[b];
    while (node) {
      rtx next = note_next(node);
      if (code_of(node) == INSN_LIST)
        release_insn_list_node(node);
      else
        release_expr_list_node(node);
      node = next;
    }
    block_mem_store_addrs[b] = nullptr;
    spine_store_has_call[b] = 0;
  }
  spine_store_block_count = 0;
}

void gcse_free_block_store_lists() {
  if (block_mem_stores) spine_empty_store_lists();
  std::free(block_mem_stores);
  std::free(block_mem_store_addrs);
  std::free(spine_store_blocks);
  std::free(spine_store_has_call);
  block_mem_stores = block_mem_store_addrs = nullptr;
  spine_store_blocks = nullptr;
  spine_store_has_call = nullptr;
  spine_store_list_count = spine_store_block_count = 0;
}

void gcse_alloc_insn_tables(rtx insns) {
  spine_uid_ordinal_size = insn_uid_limit() + 1;
  spine_uid_ordinal = static_cast<int *>(gcse_alloc(size_t(spine_uid_ordinal_size) * sizeof(int)));
  for (int i = 0; i < spine_uid_ordinal_size; i++) spine_uid_ordinal[i] = -1;
  int count = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    int uid = insn_uid(insn);
    if (uid >= 0 && uid < spine_uid_ordinal_size) spine_uid_ordinal[uid] = count;
    if (insn_p(insn)) count++;
  }
  gcse_insn_count = count;
  spine_ordinal_insns = static_cast<rtx *>(gcse_alloc((size_t(count) + 1) * sizeof(rtx)));
  count = 0;
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (insn_p(insn)) spine_ordinal_insns[count++] = insn;

  spine_block_sets_count = basic_block_count;
  spine_block_sets_width = gcse_regno_limit;
  block_reg_sets = fixed_bitset_vector_alloc(unsigned(spine_block_sets_count), spine_block_sets_width);
  if (!spine_running_regs_ready) {
    bitmap_init_head(&spine_running_regs);
    spine_running_regs_ready = 1;
  }
  bitmap_make_empty(&spine_running_regs);
  gcse_alloc_block_store_lists(basic_block_count);
}

void gcse_free_insn_tables() {
  std::free(spine_uid_ordinal);
  std::free(spine_ordinal_insns);
  spine_uid_ordinal = nullptr;
  spine_ordinal_insns = nullptr;
  spine_uid_ordinal_size = 0;
  gcse_insn_count = 0;
  std::free(block_reg_sets);
  block_reg_sets = nullptr;
  spine_block_sets_count = 0;
  spine_block_sets_width = 0;
  std::free(gcse_reg_set_spans);
  gcse_reg_set_spans = nullptr;
  spine_reg_span_count = 0;
  spine_scan_block = -1;
  if (spine_running_regs_ready) bitmap_make_empty(&spine_running_regs);
  gcse_free_block_store_lists();
}

// ---------------------------------------------------------------------
// The register definition table.
//
// Before: the insn chain.  After reg_def_table_build: every insn that
// stores into pseudo register r is on reg_def_table[r] (newest at the
// head); reg_def_table_free releases the table and its entries.

static obstack spine_reg_def_obstack;
static int spine_reg_def_obstack_ready;

static void spine_record_def(rtx dest, rtx, void *data) {
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG && reg_number(dest) >= first_pseudo_register)
    reg_def_table_add(unsigned(reg_number(dest)), static_cast<rtx>(data));
}

static void spine_record_autoinc_def(rtx reg, void *data) { spine_record_def(reg, nullptr, data); }

void reg_def_table_build(unsigned regno_count) {
  reg_def_table_size = regno_count + 100;
  reg_def_table = static_cast<reg_def_entry **>(gcse_alloc(reg_def_table_size * sizeof(reg_def_entry *)));
  std::memset(reg_def_table, 0, reg_def_table_size * sizeof(reg_def_entry *));
  obstack_init(&spine_reg_def_obstack);
  spine_reg_def_obstack_ready = 1;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) {
      walk_pattern_stores(insn_pattern(insn), spine_record_def, insn);
      spine_autoinc_regs(insn_pattern(insn), spine_record_autoinc_def, insn);
    }
}

void reg_def_table_free() {
  std::free(reg_def_table);
  reg_def_table = nullptr;
  reg_def_table_size = 0;
  if (spine_reg_def_obstack_ready) obstack_free(&spine_reg_def_obstack, nullptr);
  spine_reg_def_obstack_ready = 0;
}

void reg_def_table_add(unsigned regno, rtx insn) {
  if (!spine_reg_def_obstack_ready) {
    obstack_init(&spine_reg_def_obstack);
    spine_reg_def_obstack_ready = 1;
  }
  if (regno >= reg_def_table_size) {
    unsigned size = regno + 100;
    reg_def_table = static_cast<reg_def_entry **>(xrealloc(reg_def_table, size * sizeof(reg_def_entry *)));
    std::memset(reg_def_table + reg_def_table_size, 0, (size - reg_def_table_size) * sizeof(reg_def_entry *));
    reg_def_table_size = size;
  }
  auto *entry = static_cast<reg_def_entry *>(obstack_alloc(&spine_reg_def_obstack, sizeof(reg_def_entry)));
  gcse_bytes_used += int(sizeof(reg_def_entry));
  entry->insn = insn;
  entry->next = reg_def_table[regno];
  reg_def_table[regno] = entry;
}

reg_def_entry *reg_def_list(unsigned regno) {
  return regno < reg_def_table_size ? reg_def_table[regno] : nullptr;
}

// ---------------------------------------------------------------------
// The counting allocator and the records.
//
// Before: gcse_record_obstack started.  Records come from it and go when
// the driver moves it back; every allocation adds to gcse_bytes_used.

void *gcse_alloc(size_t bytes) {
  gcse_bytes_used += int(bytes);
  return xmalloc(bytes ? bytes : 1);
}

gcse_expr *gcse_new_expr(rtx x) {
  auto *expr = static_cast<gcse_expr *>(obstack_alloc(&gcse_record_obstack, sizeof(gcse_expr)));
  gcse_bytes_used += int(sizeof(gcse_expr));
  *expr = gcse_expr{};
  expr->expr = x;
  return expr;
}

gcse_occurrence *gcse_new_occurrence(rtx insn) {
  auto *occr = static_cast<gcse_occurrence *>(obstack_alloc(&gcse_record_obstack, sizeof(gcse_occurrence)));
  gcse_bytes_used += int(sizeof(gcse_occurrence));
  *occr = gcse_occurrence{};
  occr->insn = insn;
  return occr;
}

// ---------------------------------------------------------------------
// Hashing and equivalence.
//
// Needs nothing but the rtx.  An expression whose hash sets the
// do-not-record flag is never entered or found.

static unsigned spine_hash_string(const char *s) {
  unsigned hash = 0;
  if (s)
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p; p++) hash += *p;
  return hash;
}

static int32_t spine_mem_alias_set(rtx mem) { return mem_attrs_of(mem) ? mem_attrs_of(mem)->alias_set : 0; }

static const char *spine_asm_input_constraint(rtx x, int i) { return rtx_str(rtvec_elt(asm_input_constraints(x), i), 0); }

// The hash of an expression, summed in unsigned arithmetic.  Auto-
// increments, PC, CC0, calls, volatile memory and volatile asms set
// *do_not_record; the walk then stops and answers 0.  A '0' operand (an
// rtx of the optimisers' own, never part of an insn's computation) is
// refused in the same way rather than reported.
unsigned hash_expr_1(rtx x, machine_mode mode, int *do_not_record) {
  unsigned hash = 0;
  for (;;) {
    if (!x) return hash;
    rtx_code code = code_of(x);
    switch (code) {
      case REG:
        return hash + (unsigned(REG) << 7) + unsigned(reg_number(x));
      case CONST_INT:
        return hash + (unsigned(CONST_INT) << 7) + unsigned(mode) + uint32_t(int_value(x));
      case CONST_DOUBLE:
        hash += unsigned(code) + unsigned(mode_of(x));
        if (mode_of(x) != VOID) {
          for (int i = 2; i < rtx_length(CONST_DOUBLE); i++) hash += uint32_t(rtx_wint(x, i));
        } else {
          hash += uint32_t(const_double_low(x)) + uint32_t(const_double_high(x));
        }
        return hash;
      case CONST_VECTOR: {
        rtvec v = rtx_vec(x, 0);
        for (int i = 0; v && i < rtvec_len(v); i++) {
          rtx elt = rtvec_elt(v, i);
          hash += hash_expr_1(elt, elt ? mode_of(elt) : VOID, do_not_record);
          if (*do_not_record) return 0;
        }
        return hash;
      }
      case LABEL_REF:
        return hash + (unsigned(LABEL_REF) << 7) + unsigned(label_number(label_ref_label(x)));
      case SYMBOL_REF: {
        unsigned h = 0;
        for (const unsigned char *p = reinterpret_cast<const unsigned char *>(symbol_name(x)); p && *p; p++)
          h += (h << 7) + *p;
        return hash + h + (unsigned(SYMBOL_REF) << 7);
      }
      case MEM:
        if (volatile_flag(x)) {
          *do_not_record = 1;
          return 0;
        }
        hash += uint32_t(spine_mem_alias_set(x)) + unsigned(MEM);
        x = mem_address(x);
        continue;
      case PRE_DEC:
      case PRE_INC:
      case POST_DEC:
      case POST_INC:
      case PC:
      case CC0:
      case CALL:
      case UNSPEC_VOLATILE:
        *do_not_record = 1;
        return 0;
      case ASM_OPERANDS: {
        if (volatile_flag(x)) {
          *do_not_record = 1;
          return 0;
        }
        hash += unsigned(code) + unsigned(mode_of(x)) + spine_hash_string(asm_template(x)) +
                spine_hash_string(asm_output_constraint(x)) + uint32_t(asm_output_index(x));
        rtvec inputs = asm_inputs(x);
        int n = inputs ? rtvec_len(inputs) : 0;
        if (n == 0) return hash;
        for (int i = 1; i < n; i++) {
          rtx input = rtvec_elt(inputs, i);
          hash += hash_expr_1(input, mode_of(input), do_not_record) + spine_hash_string(spine_asm_input_constraint(x, i));
          if (*do_not_record) return 0;
        }
        hash += spine_hash_string(spine_asm_input_constraint(x, 0));
        x = rtvec_elt(inputs, 0);
        mode = mode_of(x);
        continue;
      }
      default:
        break;
    }

    hash += unsigned(code) + unsigned(mode_of(x));
    const char *fmt = rtx_format(code);
    rtx next = nullptr;
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      switch (fmt[i]) {
        case 'e':
          if (i == 0) {
            next = rtx_op(x, 0);
            break;
          }
          hash += hash_expr_1(rtx_op(x, i), VOID, do_not_record);
          if (*do_not_record) return 0;
          break;
        case 'E': {
          rtvec v = rtx_vec(x, i);
          for (int j = 0; v && j < rtvec_len(v); j++) {
            hash += hash_expr_1(rtvec_elt(v, j), VOID, do_not_record);
            if (*do_not_record) return 0;
          }
          break;
        }
        case 's':
          hash += spine_hash_string(rtx_str(x, i));
          break;
        case 'i':
          hash += uint32_t(rtx_int(x, i));
          break;
        case '0':
          *do_not_record = 1;
          return 0;
        default:
          report_internal_abort(spine_file_name, 1720, "hash_expr_1");
      }
    }
    if (!next) return hash;
    // Operand 0 continues with the caller's mode.
    x = next;
  }
}

unsigned gcse_hash_expr(rtx x, machine_mode mode, int *do_not_record, unsigned size) {
  *do_not_record = 0;
  unsigned hash = hash_expr_1(x, mode, do_not_record);
  return size ? hash % size : 0;
}

static int spine_strings_equal(const char *a, const char *b) {
  if (a == b) return 1;
  if (!a || !b) return 0;
  return std::strcmp(a, b) == 0;
}

int expr_equiv_p(rtx x, rtx y) {
  if (x == y) return 1;
  if (!x || !y) return 0;
  rtx_code code = code_of(x);
  if (code != code_of(y) || mode_of(x) != mode_of(y)) return 0;
  switch (code) {
    case PC:
    case CC0:
      return 0;  // not the same node
    case CONST_INT:
      return int_value(x) == int_value(y);
    case LABEL_REF:
      return label_ref_label(x) == label_ref_label(y);
    case SYMBOL_REF:
      return spine_strings_equal(symbol_name(x), symbol_name(y));
    case REG:
      return reg_number(x) == reg_number(y);
    case MEM:
      if (spine_mem_alias_set(x) != spine_mem_alias_set(y)) return 0;
      break;
    case PLUS:
    case MULT:
    case AND:
    case IOR:
    case XOR:
    case NE:
    case EQ:
      return (expr_equiv_p(rtx_op(x, 0), rtx_op(y, 0)) && expr_equiv_p(rtx_op(x, 1), rtx_op(y, 1))) ||
             (expr_equiv_p(rtx_op(x, 0), rtx_op(y, 1)) && expr_equiv_p(rtx_op(x, 1), rtx_op(y, 0)));
    case ASM_OPERANDS: {
      if (volatile_flag(x) || volatile_flag(y)) return 0;
      rtvec xi = asm_inputs(x), yi = asm_inputs(y);
      int n = xi ? rtvec_len(xi) : 0;
      if (!spine_strings_equal(asm_template(x), asm_template(y)) ||
          !spine_strings_equal(asm_output_constraint(x), asm_output_constraint(y)) ||
          asm_output_index(x) != asm_output_index(y) || n != (yi ? rtvec_len(yi) : 0))
        return 0;
      for (int i = n - 1; i >= 0; i--)
        if (!expr_equiv_p(rtvec_elt(xi, i), rtvec_elt(yi, i)) ||
            !spine_strings_equal(spine_asm_input_constraint(x, i), spine_asm_input_constraint(y, i)))
          return 0;
      return 1;
    }
    default:
      break;
  }
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'e':
        if (!expr_equiv_p(rtx_op(x, i), rtx_op(y, i))) return 0;
        break;
      case 'E': {
        rtvec vx = rtx_vec(x, i), vy = rtx_vec(y, i);
        int n = vx ? rtvec_len(vx) : 0;
        if (n != (vy ? rtvec_len(vy) : 0)) return 0;
        for (int j = 0; j < n; j++)
          if (!expr_equiv_p(rtvec_elt(vx, j), rtvec_elt(vy, j))) return 0;
        break;
      }
      case 's':
        if (!spine_strings_equal(rtx_str(x, i), rtx_str(y, i))) return 0;
        break;
      case 'i':
      case 'w':
        if (rtx_int(x, i) != rtx_int(y, i)) return 0;
        break;
      case '0':
        break;
      default:
        report_internal_abort(spine_file_name, 1880, "expr_equiv_p");
    }
  }
  return 1;
}

// ---------------------------------------------------------------------
// The tables.
//
// Before: the insn tables (for the sizes) and the obstack.  Records are
// appended to their bucket; occurrences are added while the table's scan
// walks the blocks in order.

// The records of a table by their bucket and a hash that equivalence
// preserves, so that entering an occurrence tests only the records that
// may be equivalent to it: the set table keys a bucket by register alone,
// and a register set to a different constant in each of 20,000 blocks
// made one bucket of 20,000 records to walk for every set.  The index
// lives in the host heap, outside the counted bytes.
struct gcse_find_index {
  std::unordered_multimap<uint64_t, gcse_expr *> records;  // by bucket << 32 | spine_equiv_key
  std::vector<gcse_expr *> last;                           // by bucket: its last record
};

static uint32_t spine_mix(uint32_t h, uint32_t v) { return (h ^ v) * 0x9e3779b1u + (h >> 15); }

static uint32_t spine_string_key(const char *s) {
  uint32_t h = 0;
  if (s)
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p; p++) h = spine_mix(h, *p);
  return h;
}

// A hash of x under expr_equiv_p: equivalent expressions get the same
// value (commutative operands are combined in either order, what the test
// ignores is left out), whatever flags the table's own hash would refuse.
static uint32_t spine_equiv_key(rtx x) {
  if (!x) return 0;
  rtx_code code = code_of(x);
  uint32_t h = spine_mix(uint32_t(code), uint32_t(mode_of(x)));
  switch (code) {
    case PC:
    case CC0:
    case ASM_OPERANDS:
      return h;
    case CONST_INT:
      return spine_mix(h, uint32_t(int_value(x)));
    case LABEL_REF:
      return spine_mix(h, uint32_t(label_number(label_ref_label(x))));
    case SYMBOL_REF:
      return spine_mix(h, spine_string_key(symbol_name(x)));
    case REG:
      return spine_mix(h, uint32_t(reg_number(x)));
    case MEM:
      h = spine_mix(h, uint32_t(spine_mem_alias_set(x)));
      break;
    case PLUS:
    case MULT:
    case AND:
    case IOR:
    case XOR:
    case NE:
    case EQ:
      return spine_mix(h, spine_equiv_key(rtx_op(x, 0)) + spine_equiv_key(rtx_op(x, 1)));
    default:
      break;
  }
  const char *fmt = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    switch (fmt[i]) {
      case 'e':
        h = spine_mix(h, spine_equiv_key(rtx_op(x, i)));
        break;
      case 'E': {
        rtvec v = rtx_vec(x, i);
        int n = v ? rtvec_len(v) : 0;
        h = spine_mix(h, uint32_t(n));
        for (int j = 0; j < n; j++) h = spine_mix(h, spine_equiv_key(rtvec_elt(v, j)));
        break;
      }
      case 's':
        h = spine_mix(h, spine_string_key(rtx_str(x, i)));
        break;
      case 'i':
      case 'w':
        h = spine_mix(h, uint32_t(rtx_int(x, i)));
        break;
      default:
        break;
    }
  }
  return h;
}

void gcse_alloc_hash_table(gcse_hash_table *table, int insn_count, int set_p) {
  int n = set_p ? insn_count / 4 : insn_count / 2;
  if (n < 11) n = 11;
  table->size = unsigned(n) | 1;
  table->table = static_cast<gcse_expr **>(gcse_alloc(table->size * sizeof(gcse_expr *)));
  std::memset(table->table, 0, table->size * sizeof(gcse_expr *));
  table->n_elems = 0;
  table->set_p = set_p;
  delete table->find_index;
  table->find_index = new gcse_find_index;
  table->find_index->last.assign(table->size, nullptr);
}

void gcse_free_hash_table(gcse_hash_table *table) {
  std::free(table->table);
  delete table->find_index;
  table->find_index = nullptr;
  table->table = nullptr;
  table->size = 0;
  table->n_elems = 0;
}

// Appends an occurrence of insn to a list that keeps one per block; the
// insn's block is the block being scanned, so only the list's last
// occurrence can share it.  keep_last replaces that occurrence's insn.
static void spine_add_occurrence(gcse_occurrence *&head, gcse_occurrence *&last, rtx insn, int keep_last) {
  if (last && block_for_insn(last->insn) == block_for_insn(insn)) {
    if (keep_last) last->insn = insn;
    return;
  }
  gcse_occurrence *occr = gcse_new_occurrence(insn);
  if (last)
    last->next = occr;
  else
    head = occr;
  last = occr;
}

// Finds the record equivalent to x in bucket hash, or appends a new one.
// A bucket holds at most one record equivalent to x (equivalence is
// transitive and every record entered was new to its bucket), so the
// index finds the record the walk of the bucket would.  The bucket's last
// record is the one entered last into it.
static gcse_expr *spine_find_or_add(gcse_hash_table *table, unsigned hash, rtx x, int copy) {
  uint64_t key = uint64_t(hash) << 32 | spine_equiv_key(x);
  gcse_expr *last = nullptr;
  if (table->find_index) {
    auto range = table->find_index->records.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (expr_equiv_p(it->second->expr, x)) return it->second;
  } else {
    for (gcse_expr *expr = table->table[hash]; expr; expr = expr->next_same_hash) {
      if (expr_equiv_p(expr->expr, x)) return expr;
      last = expr;
    }
  }
  gcse_expr *expr = gcse_new_expr(copy ? copy_rtx(x) : x);
  expr->bitmap_index = int(table->n_elems++);
  if (table->find_index) {
    table->find_index->records.emplace(key, expr);
    last = table->find_index->last[hash];
    table->find_index->last[hash] = expr;
  }
  if (last)
    last->next_same_hash = expr;
  else
    table->table[hash] = expr;
  return expr;
}

static void spine_insert_expr(gcse_hash_table *table, rtx x, machine_mode mode, rtx insn, int antic_p, int avail_p) {
  int do_not_record = 0;
  unsigned hash = gcse_hash_expr(x, mode, &do_not_record, table->size);
  if (do_not_record) return;
  gcse_expr *expr = spine_find_or_add(table, hash, x, 0);
  if (antic_p) spine_add_occurrence(expr->antic_occr, expr->antic_last, insn, 0);
  if (avail_p) spine_add_occurrence(expr->avail_occr, expr->avail_last, insn, 1);
}

static void spine_insert_set(gcse_hash_table *table, rtx pat, rtx insn) {
  if (code_of(pat) != SET || code_of(set_dest(pat)) != REG)
    report_internal_abort(spine_file_name, 1960, "insert_set_in_table");
  unsigned hash = unsigned(reg_number(set_dest(pat))) % table->size;
  gcse_expr *expr = spine_find_or_add(table, hash, pat, 1);
  spine_add_occurrence(expr->avail_occr, expr->avail_last, insn, 1);
}

gcse_expr *gcse_lookup_expr(gcse_hash_table *table, rtx x) {
  if (!table->table || !table->size) return nullptr;
  int do_not_record = 0;
  unsigned hash = gcse_hash_expr(x, mode_of(x), &do_not_record, table->size);
  if (do_not_record) return nullptr;
  gcse_expr *expr = table->table[hash];
  while (expr && !expr_equiv_p(expr->expr, x)) expr = expr->next_same_hash;
  return expr;
}

gcse_expr *gcse_lookup_set(gcse_hash_table *table, unsigned regno, rtx pat) {
  if (!table->table || !table->size) return nullptr;
  gcse_expr *expr = table->table[regno % table->size];
  if (pat) {
    while (expr && !expr_equiv_p(expr->expr, pat)) expr = expr->next_same_hash;
  } else {
    while (expr && unsigned(reg_number(set_dest(expr->expr))) != regno) expr = expr->next_same_hash;
  }
  return expr;
}

gcse_expr *gcse_next_set(gcse_hash_table *, unsigned regno, gcse_expr *expr) {
  do expr = expr->next_same_hash;
  while (expr && unsigned(reg_number(set_dest(expr->expr))) != regno);
  return expr;
}

gcse_expr **gcse_index_table(gcse_hash_table *table) {
  size_t n = table->n_elems;
  auto **flat = static_cast<gcse_expr **>(xcalloc(n + 1, sizeof(gcse_expr *)));
  for (unsigned i = 0; i < table->size; i++)
    for (gcse_expr *expr = table->table[i]; expr; expr = expr->next_same_hash)
      if (unsigned(expr->bitmap_index) < n) flat[expr->bitmap_index] = expr;
  return flat;
}

void gcse_dump_table(FILE *stream, const char *title, gcse_hash_table *table) {
  std::fprintf(stream, "%s hash table (%d buckets, %d entries)\n", title, int(table->size), int(table->n_elems));
  size_t n = table->n_elems;
  auto **flat = static_cast<gcse_expr **>(xcalloc(n + 1, sizeof(gcse_expr *)));
  auto *bucket = static_cast<unsigned *>(xcalloc(n + 1, sizeof(unsigned)));
  for (unsigned i = 0; i < table->size; i++)
    for (gcse_expr *expr = table->table[i]; expr; expr = expr->next_same_hash)
      if (unsigned(expr->bitmap_index) < n) {
        flat[expr->bitmap_index] = expr;
        bucket[expr->bitmap_index] = i;
      }
  for (size_t i = 0; i < n; i++)
    if (flat[i]) {
      std::fprintf(stream, "Index %d (hash value %d)\n  ", flat[i]->bitmap_index, int(bucket[i]));
      dump_insn_sequence(stream, flat[i]->expr);
      std::fprintf(stream, "\n");
    }
  std::fprintf(stream, "\n");
  std::free(flat);
  std::free(bucket);
}

// ---------------------------------------------------------------------
// Candidates and copyable modes.
//
// Needs the current function's emission state (the scratch insn and the
// throw-away sequence take uids from it); both survive into later
// functions.

static rtx spine_candidate_insn;

int gcse_expr_candidate_p(rtx x) {
  switch (code_of(x)) {
    case CALL:
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case REG:
    case SUBREG:
      return 0;
    default:
      break;
  }
  if (pred_general(x, mode_of(x))) return 1;
  if (mode_of(x) == VOID) return 0;
  if (!spine_candidate_insn) {
    rtx pattern = gen_rtx_fmt_ee(SET, VOID, gen_raw_REG(word_mode, 2 * first_pseudo_register), const_int_0);
    spine_candidate_insn = new_insn_raw(pattern);
    insn_next(spine_candidate_insn) = insn_prev(spine_candidate_insn) = nullptr;
    gc_register_rtx_root(&spine_candidate_insn, 1);
  }
  rtx pattern = insn_pattern(spine_candidate_insn);
  put_mode(set_dest(pattern), mode_of(x));
  set_src(pattern) = x;
  int num_clobbers = 0;
  int icode = recognize_insn_pattern(pattern, spine_candidate_insn, &num_clobbers);
  return icode >= 0 && (num_clobbers == 0 || !added_clobbers_hard_reg_p(icode));
}

void gcse_init_copyable_modes() {
  static int filled;
  if (filled) return;
  filled = 1;
  for (int m = 0; m < NUM_MACHINE_MODES; m++) {
    machine_mode mode = machine_mode(m);
    if (mode_class_of(mode) != MODE_CC) {
      copyable_mode[m] = 1;
      continue;
    }
    push_insn_sequence();
    rtx reg = gen_raw_REG(mode, first_expansion_pseudo);
    rtx insn = emit_insn(gen_rtx_fmt_ee(SET, VOID, reg, reg));
    copyable_mode[m] = recognize_insn_pattern(insn_pattern(insn), insn, nullptr) >= 0;
    pop_insn_sequence();
  }
}

// ---------------------------------------------------------------------
// Memory stores of a block and the memory-kill test.
//
// Before: the store lists of the insn tables, filled by a scan or by the
// running sets.  The lists hold the stores newest first; the kill test
// reads them with the ordinals of the insn tables, and a store without an
// ordinal always counts.

static bool spine_const_or_pure_call_p(rtx insn) { return unchanging_flag(insn) || pure_call_p(insn); }

static rtx spine_strip_store_dest(rtx dest) {
  while (code_of(dest) == SUBREG || code_of(dest) == ZERO_EXTRACT || code_of(dest) == SIGN_EXTRACT ||
         code_of(dest) == STRICT_LOW_PART)
    dest = rtx_op(dest, 0);
  return dest;
}

static void spine_note_store_block(int b) {
  if (!block_mem_stores[b] && !block_mem_store_addrs[b]) spine_store_blocks[spine_store_block_count++] = b;
}

static void spine_push_store_address(rtx dest, rtx, void *data) {
  dest = spine_strip_store_dest(dest);
  if (code_of(dest) != MEM) return;
  int b = *static_cast<int *>(data);
  rtx address = canon_rtx(address_for_value(mem_address(dest)));
  block_mem_store_addrs[b] = cached_expr_list_node(REG_NOTE_NONE, address, block_mem_store_addrs[b]);
  block_mem_store_addrs[b] = cached_expr_list_node(REG_NOTE_NONE, dest, block_mem_store_addrs[b]);
}

// Records insn as a memory store of block b: on the store list, and on the
// address list as a call node or as (MEM, canonical address) pairs.
static void spine_record_mem_store(rtx insn, int b) {
  if (b < 0 || b >= spine_store_list_count) return;
  spine_note_store_block(b);
  block_mem_stores[b] = cached_insn_list_node(insn, block_mem_stores[b]);
  if (code_of(insn) == CALL_INSN) {
    block_mem_store_addrs[b] = cached_insn_list_node(insn, block_mem_store_addrs[b]);
    spine_store_has_call[b] = 1;
  } else
    walk_pattern_stores(insn_pattern(insn), spine_push_store_address, &b);
}

struct spine_conflict_probe {
  rtx mem;
  int conflict;
};

static void spine_store_conflicts(rtx dest, rtx, void *data) {
  auto *probe = static_cast<spine_conflict_probe *>(data);
  dest = spine_strip_store_dest(dest);
  if (code_of(dest) != MEM) return;
  // Load motion passes stores to its own locations through the reaching
  // register, so they do not kill a load of that very MEM.
  if (dest == probe->mem && load_motion_list) {
    if (!load_motion_find_valid(dest)) probe->conflict = 1;
    return;
  }
  if (mem_read_after_write_p(dest, mode_of(dest), probe->mem, rtx_addr_varies_p)) probe->conflict = 1;
}

int gcse_mem_killed_in_block_p(cfg_block *block, int ordinal_limit, rtx mem, int avail_p) {
  int b = block ? int(block->index) : -1;
  if (b < 0 || b >= spine_store_list_count) return 1;
  for (rtx node = block_mem_stores[b]; node; node = note_next(node)) {
    rtx setter = note_datum(node);
    int ordinal = gcse_insn_ordinal(setter);
    // A store made after the tables has no ordinal and always counts.
    if (ordinal >= 0 && (avail_p ? ordinal < ordinal_limit : ordinal > ordinal_limit)) continue;
    if (code_of(setter) == CALL_INSN) return 1;
    spine_conflict_probe probe = {mem, 0};
    walk_pattern_stores(insn_pattern(setter), spine_store_conflicts, &probe);
    if (probe.conflict) return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------
// Operand tests.
//
// The unchanged tests read the register spans and the store lists of the
// block being scanned, and answer "changed" outside a scan.  The untouched
// test reads the running sets of the block a sub-pass is walking.

static bool spine_invariant_code_p(rtx_code code) {
  switch (code) {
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
      return true;
    default:
      return false;
  }
}

static bool spine_autoinc_code_p(rtx_code code) {
  return code == PRE_DEC || code == PRE_INC || code == POST_DEC || code == POST_INC || code == PRE_MODIFY ||
         code == POST_MODIFY;
}

// Whether x's operands are unchanged in block b from its start to the
// insn of ordinal `ordinal` (anticipatability) or from that insn to the
// block's end (availability).  Only valid while b is being scanned.
static int spine_unchanged_p(rtx x, int ordinal, cfg_block *block, int avail_p) {
  for (;;) {
    if (!x) return 1;
    rtx_code code = code_of(x);
    if (spine_invariant_code_p(code)) return 1;
    if (spine_autoinc_code_p(code)) return 0;
    if (code == REG) {
      int end = spine_reg_end(x);
      for (int regno = reg_number(x); regno < end; regno++) {
        if (regno < 0 || regno >= spine_reg_span_count) return 0;
        const reg_set_span &span = gcse_reg_set_spans[regno];
        if (span.last_bb != int(block->index)) continue;
        if (!(avail_p ? span.last_set < ordinal : span.first_set >= ordinal)) return 0;
      }
      return 1;
    }
    if (code == MEM) {
      if (gcse_mem_killed_in_block_p(block, ordinal, x, avail_p)) return 0;
      x = mem_address(x);
      continue;
    }
    const char *fmt = rtx_format(code);
    rtx next = nullptr;
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      if (fmt[i] == 'e') {
        if (i == 0)
          next = rtx_op(x, 0);
        else if (!spine_unchanged_p(rtx_op(x, i), ordinal, block, avail_p))
          return 0;
      } else if (fmt[i] == 'E') {
        rtvec v = rtx_vec(x, i);
        for (int j = 0; v && j < rtvec_len(v); j++)
          if (!spine_unchanged_p(rtvec_elt(v, j), ordinal, block, avail_p)) return 0;
      }
    }
    if (!next) return 1;
    x = next;
  }
}

int gcse_operands_unchanged_p(rtx x, rtx insn, int avail_p) {
  if (spine_scan_block < 0 || spine_scan_block >= basic_block_count) return 0;
  int ordinal = gcse_insn_ordinal(insn);
  if (ordinal < 0) return 0;
  return spine_unchanged_p(x, ordinal, basic_block_at(spine_scan_block), avail_p);
}

int gcse_operands_anticipatable_p(rtx x, rtx insn) { return gcse_operands_unchanged_p(x, insn, 0); }
int gcse_operands_available_p(rtx x, rtx insn) { return gcse_operands_unchanged_p(x, insn, 1); }

int gcse_operands_untouched_p(rtx x, rtx insn) {
  for (;;) {
    if (!x) return 1;
    rtx_code code = code_of(x);
    if (spine_invariant_code_p(code)) return 1;
    if (spine_autoinc_code_p(code)) return 0;
    if (code == REG) {
      if (!spine_running_regs_ready) return 1;
      int end = spine_reg_end(x);
      for (int regno = reg_number(x); regno < end; regno++)
        if (bitmap_test_bit(&spine_running_regs, regno)) return 0;
      return 1;
    }
    if (code == MEM) {
      int ordinal = gcse_insn_ordinal(insn);
      if (ordinal < 0) return 0;
      if (gcse_mem_killed_in_block_p(block_for_insn(insn), ordinal, x, 0)) return 0;
      x = mem_address(x);
      continue;
    }
    const char *fmt = rtx_format(code);
    rtx next = nullptr;
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      if (fmt[i] == 'e') {
        if (i == 0)
          next = rtx_op(x, 0);
        else if (!gcse_operands_untouched_p(rtx_op(x, i), insn))
          return 0;
      } else if (fmt[i] == 'E') {
        rtvec v = rtx_vec(x, i);
        for (int j = 0; v && j < rtvec_len(v); j++)
          if (!gcse_operands_untouched_p(rtvec_elt(v, j), insn)) return 0;
      }
    }
    if (!next) return 1;
    x = next;
  }
}

void gcse_reset_block_sets() {
  if (spine_running_regs_ready) bitmap_make_empty(&spine_running_regs);
  if (block_mem_stores) spine_empty_store_lists();
}

static void spine_running_reg(rtx reg) {
  if (!spine_running_regs_ready) {
    bitmap_init_head(&spine_running_regs);
    spine_running_regs_ready = 1;
  }
  int end = spine_reg_end(reg);
  for (int regno = reg_number(reg); regno < end; regno++) bitmap_add_bit(&spine_running_regs, regno);
}

static void spine_running_autoinc_reg(rtx reg, void *) { spine_running_reg(reg); }

static int spine_block_number_of(rtx insn) {
  cfg_block *block = block_for_insn(insn);
  return block ? int(block->index) : -1;
}

static void spine_running_call(rtx insn) {
  if (!spine_const_or_pure_call_p(insn)) spine_record_mem_store(insn, spine_block_number_of(insn));
}

static void spine_running_set(rtx pat, rtx insn) {
  rtx dest = spine_strip_store_dest(set_dest(pat));
  if (code_of(dest) == REG)
    spine_running_reg(dest);
  else if (code_of(dest) == MEM)
    spine_record_mem_store(insn, spine_block_number_of(insn));
  if (code_of(set_src(pat)) == CALL) spine_running_call(insn);
}

static void spine_running_clobber(rtx pat, rtx insn) {
  rtx x = rtx_op(pat, 0);
  while (code_of(x) == SUBREG || code_of(x) == STRICT_LOW_PART) x = rtx_op(x, 0);
  if (code_of(x) == REG)
    spine_running_reg(x);
  else
    spine_record_mem_store(insn, spine_block_number_of(insn));
}

// Grows the running sets by what insn stores.  A call also changes every
// register a call may clobber: those count as stored, so that no value
// read from one of them is taken as unchanged across the call.
void gcse_record_insn_sets(rtx insn) {
  if (!insn_p(insn)) return;
  if (code_of(insn) == CALL_INSN)
    for (int r = 0; r < hard_reg_limit; r++)
      if (hard_reg_set_test(call_clobbered_set, r)) {
        if (!spine_running_regs_ready) {
          bitmap_init_head(&spine_running_regs);
          spine_running_regs_ready = 1;
        }
        bitmap_add_bit(&spine_running_regs, r);
      }
  rtx pat = insn_pattern(insn);
  spine_autoinc_regs(pat, spine_running_autoinc_reg, nullptr);
  switch (code_of(pat)) {
    case SET:
      spine_running_set(pat, insn);
      break;
    case PARALLEL:
      for (int i = 0; i < rtvec_len(rtx_vec(pat, 0)); i++) {
        rtx x = rtvec_elt(rtx_vec(pat, 0), i);
        if (code_of(x) == SET)
          spine_running_set(x, insn);
        else if (code_of(x) == CLOBBER)
          spine_running_clobber(x, insn);
        else if (code_of(x) == CALL)
          spine_running_call(insn);
      }
      break;
    case CLOBBER:
      spine_running_clobber(pat, insn);
      break;
    case CALL:
      spine_running_call(insn);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------
// Scanning insns into a table.
//
// Before: the insn tables of this sub-pass.  After gcse_build_table: the
// table holds every candidate of the chain with its occurrences, each
// block's register set and memory-store lists describe the whole block,
// and the register spans are those of the last block (no longer usable).

struct spine_scan_state {
  rtx insn;
  int block;
  int ordinal;
};

static void spine_record_reg_set(int regno, const spine_scan_state &state) {
  if (regno < 0 || regno >= spine_reg_span_count) return;
  reg_set_span &span = gcse_reg_set_spans[regno];
  if (span.last_bb != state.block) {
    span.last_bb = state.block;
    span.first_set = span.last_set = state.ordinal;
    if (state.block < spine_block_sets_count && unsigned(regno) < spine_block_sets_width)
      fixed_bitset_set(block_reg_sets[state.block], unsigned(regno));
  } else if (span.last_set != INT_MAX) {
    span.last_set = state.ordinal;
  }
  // An insn made after the ordinals could sit anywhere in the block: the
  // register then counts as changed at every point of it.
  if (state.ordinal < 0) {
    span.first_set = INT_MIN;
    span.last_set = INT_MAX;
  }
}

static void spine_scan_store(rtx dest, rtx, void *data) {
  auto *state = static_cast<spine_scan_state *>(data);
  if (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG) {
    int end = spine_reg_end(dest);
    for (int regno = reg_number(dest); regno < end; regno++) spine_record_reg_set(regno, *state);
  } else if (code_of(dest) == MEM && !pred_push(dest, mode_of(dest))) {
    spine_record_mem_store(state->insn, state->block);
  }
}

static void spine_scan_autoinc_reg(rtx reg, void *data) {
  auto *state = static_cast<spine_scan_state *>(data);
  int end = spine_reg_end(reg);
  for (int regno = reg_number(reg); regno < end; regno++) spine_record_reg_set(regno, *state);
}

void gcse_scan_set(gcse_hash_table *table, rtx pat, rtx insn, cfg_block *block) {
  rtx src = set_src(pat);
  rtx dest = set_dest(pat);
  if (code_of(src) == CALL || code_of(dest) != REG) return;
  int regno = reg_number(dest);
  machine_mode dest_mode = mode_of(dest);

  if (!table->set_p) {
    if (regno < first_pseudo_register || !copyable_mode[dest_mode] || insn_may_throw_internally(insn) ||
        !gcse_expr_candidate_p(src) || noop_set_p(pat))
      return;
    rtx equiv = lookup_reg_note(insn, REG_EQUIV, nullptr);
    if (equiv && code_of(note_datum(equiv)) == MEM) return;
    int antic_p = gcse_operands_anticipatable_p(src, insn) && insn_single_set(insn);
    int avail_p = gcse_operands_available_p(src, insn) && code_of(insn) != JUMP_INSN;
    spine_insert_expr(table, src, dest_mode, insn, antic_p, avail_p);
    return;
  }

  rtx note = lookup_equal_or_equiv_note(insn);
  if (note && constant_p(note_datum(note))) {
    src = note_datum(note);
    pat = gen_rtx_fmt_ee(SET, VOID, dest, src);
  }
  if (regno < first_pseudo_register) return;
  bool source_ok = constant_p(src) ||
                   (code_of(src) == REG && reg_number(src) >= first_pseudo_register && reg_number(src) != regno &&
                    copyable_mode[dest_mode]);
  if (!source_ok) return;
  if (insn != block->end) {
    rtx next = next_nonnote_insn(insn);
    if (!next || !gcse_operands_available_p(pat, next)) return;
  }
  spine_insert_set(table, pat, insn);
}

static void spine_scan_insn(gcse_hash_table *table, rtx insn, cfg_block *block) {
  rtx pat = insn_pattern(insn);
  if (code_of(pat) == SET) {
    gcse_scan_set(table, pat, insn, block);
  } else if (code_of(pat) == PARALLEL) {
    for (int i = 0; i < rtvec_len(rtx_vec(pat, 0)); i++) {
      rtx x = rtvec_elt(rtx_vec(pat, 0), i);
      if (code_of(x) == SET) gcse_scan_set(table, x, insn, block);
    }
  }
}

// Scans every block in order into the table.  A first walk of the block
// records where each register is set (its span and the block's register
// set) and which insns store to memory; the second walk then enters each
// insn's SETs, whose operand tests read the first walk's records.  Insns
// inside a libcall sequence are not entered (the set table enters the
// sequence's final insn, the expression table does not).
void gcse_build_table(gcse_hash_table *table) {
  fixed_bitset_vector_zero(block_reg_sets, unsigned(spine_block_sets_count));
  if (block_mem_stores) spine_empty_store_lists();
  std::free(gcse_reg_set_spans);
  spine_reg_span_count = pseudo_reg_limit();
  gcse_reg_set_spans =
      static_cast<reg_set_span *>(gcse_alloc(size_t(spine_reg_span_count + 1) * sizeof(reg_set_span)));
  for (int i = 0; i < spine_reg_span_count; i++) gcse_reg_set_spans[i] = {-1, 0, 0};

  int n_blocks = basic_block_count;
  for (int b = 0; b < n_blocks; b++) {
    cfg_block *block = basic_block_at(b);
    rtx stop = insn_next(block->end);
    spine_scan_state state = {nullptr, b, 0};
    for (rtx insn = block->head; insn && insn != stop; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      state.insn = insn;
      state.ordinal = gcse_insn_ordinal(insn);
      if (code_of(insn) == CALL_INSN) {
        for (int r = 0; r < hard_reg_limit; r++)
          if (hard_reg_set_test(call_clobbered_set, r)) spine_record_reg_set(r, state);
        if (!spine_const_or_pure_call_p(insn)) spine_record_mem_store(insn, b);
      }
      walk_pattern_stores(insn_pattern(insn), spine_scan_store, &state);
      spine_autoinc_regs(insn_pattern(insn), spine_scan_autoinc_reg, &state);
    }

    spine_scan_block = b;
    int in_libcall = 0;
    for (rtx insn = block->head; insn && insn != stop; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      if (lookup_reg_note(insn, REG_LIBCALL, nullptr)) in_libcall = 1;
      bool retval = lookup_reg_note(insn, REG_RETVAL, nullptr) != nullptr;
      if (table->set_p && retval) in_libcall = 0;
      if (!in_libcall) spine_scan_insn(table, insn, block);
      if (!table->set_p && retval) in_libcall = 0;
    }
    spine_scan_block = -1;
  }
}

// ---------------------------------------------------------------------
// Transparency and local properties.
//
// Before: a table scanned, the register definition table current and the
// caller's vectors of blocks x records allocated for basic_block_count
// blocks.  Leaves the vectors filled and the occurrences' flags and the
// records' reaching registers cleared.

// While gcse_local_properties runs: per register, the blocks that set it,
// each once, found on first need.  An expression's registers are looked up
// for every expression that reads them; the lists keep that from walking
// (and mapping to blocks) a register's whole definition list each time.
// The lists mark exactly the blocks the walk would mark.
//
// The marks themselves wait until every record has been seen: each
// register keeps the bitmap indices of the records that read it, and the
// marks are then made block by block, a run of consecutive indices a word
// at a time, or, where the runs are more than the words they span (many
// records, scattered among others, read the register), a mask of those
// words made once and applied word by word.  Records that read memory
// wait in the same way to be marked in the blocks whose store lists hold
// a call (which kill every memory reference).  Marking record by record
// went down a column of the vector, one cache miss per block, for each of
// (say) 20,000 sets of one register in 20,000 blocks.  All marks of one
// call are sets, or all are clears, so their order does not change the
// vector.
struct spine_block_list {
  int *blocks;
  int count;  // -1: not yet found
  int *indices;  // the records waiting to be marked in these blocks
  int n_indices;
  int indices_capacity;
};
static spine_block_list *spine_def_blocks;  // by register number
static unsigned spine_def_blocks_size;
static int *spine_def_block_stamp;  // by block: the register last listed there, plus 1

static void spine_mark_block(fixed_bitset **vector, int b, int index, int set_p);

// The blocks to mark for register regno; count -2 means every block.
static spine_block_list &spine_blocks_setting(unsigned regno) {
  spine_block_list &list = spine_def_blocks[regno];
  if (list.count != -1) return list;
  int n_blocks = basic_block_count;
  int capacity = 0;
  list.count = 0;
  auto add = [&](int b) {
    if (b < 0 || b >= n_blocks || spine_def_block_stamp[b] == int(regno) + 1) return;
    spine_def_block_stamp[b] = int(regno) + 1;
    if (list.count == capacity) {
      capacity = capacity ? capacity * 2 : 4;
      list.blocks = static_cast<int *>(xrealloc(list.blocks, size_t(capacity) * sizeof(int)));
    }
    list.blocks[list.count++] = b;
  };
  if (regno >= unsigned(first_pseudo_register)) {
    for (reg_def_entry *def = reg_def_list(regno); def; def = def->next) {
      cfg_block *block = block_for_insn(def->insn);
      if (block) {
        add(int(block->index));
      } else if (!insn_deleted_p(def->insn) && code_of(def->insn) != NOTE) {
        list.count = -2;
        return list;
      }
    }
  } else {
    for (int b = 0; b < n_blocks; b++)
      if (b >= spine_block_sets_count || fixed_bitset_test(block_reg_sets[b], regno)) add(b);
  }
  return list;
}

// Marks the blocks that set register regno, as gcse_transparency does:
// later, by spine_flush_setting_marks.
static void spine_mark_setting_blocks(unsigned regno, int index) {
  spine_block_list &list = spine_def_blocks[regno];
  if (list.n_indices == list.indices_capacity) {
    list.indices_capacity = list.indices_capacity ? list.indices_capacity * 2 : 4;
    list.indices = static_cast<int *>(xrealloc(list.indices, size_t(list.indices_capacity) * sizeof(int)));
  }
  list.indices[list.n_indices++] = index;
}

// Sets (or clears) bits from..to, both included, of b.
static void spine_mark_range(fixed_bitset *b, unsigned from, unsigned to, int set_p) {
  unsigned first = from / 32, last = to / 32;
  for (unsigned w = first; w <= last; w++) {
    uint32_t mask = ~uint32_t(0);
    if (w == first) mask &= ~uint32_t(0) << (from % 32);
    if (w == last && to % 32 != 31) mask &= (uint32_t(1) << (to % 32 + 1)) - 1;
    if (set_p)
      b->elms[w] |= mask;
    else
      b->elms[w] &= ~mask;
  }
}

// The bitmap indices of the records that read memory, waiting (as a
// register's do) to be marked in the blocks that call.
static std::vector<int> spine_memory_indices;
// While marks wait: the blocks of the store lists that hold a call, and
// the others, in the order of the lists.
static std::vector<int> spine_calling_store_blocks;
static std::vector<int> spine_quiet_store_blocks;

// The scratch of spine_mark_indices.
struct spine_mark_scratch {
  std::vector<std::pair<unsigned, unsigned>> runs;
  std::vector<uint32_t> mask;
};

// Marks the records indices[0..count) (count > 0) in the n blocks
// block_at(0..n).  Runs of consecutive indices go a word at a time; runs
// scattered more thickly than one per word are made once into a mask of
// the words they span, which then goes into each block a word at a time.
template <typename block_at_fn>
static void spine_mark_indices(spine_mark_scratch &scratch, fixed_bitset **vector, int set_p, int *indices,
                               int count, int n, block_at_fn block_at) {
  std::vector<std::pair<unsigned, unsigned>> &runs = scratch.runs;
  std::vector<uint32_t> &mask = scratch.mask;
  std::sort(indices, indices + count);
  runs.clear();
  for (int i = 0; i < count; i++) {
    unsigned index = unsigned(indices[i]);
    if (!runs.empty() && index <= runs.back().second + 1)
      runs.back().second = std::max(runs.back().second, index);
    else
      runs.push_back({index, index});
  }
  unsigned first_word = runs.front().first / 32, span = runs.back().second / 32 - first_word + 1;
  if (runs.size() > span) {
    mask.assign(span, 0);
    for (auto [from, to] : runs)
      for (unsigned index = from; index <= to; index++) mask[index / 32 - first_word] |= uint32_t(1) << (index % 32);
    for (int i = 0; i < n; i++) {
      int b = block_at(i);
      if (b < 0 || b >= basic_block_count) continue;
      uint32_t *words = vector[b]->elms + first_word;
      if (set_p)
        for (unsigned w = 0; w < span; w++) words[w] |= mask[w];
      else
        for (unsigned w = 0; w < span; w++) words[w] &= ~mask[w];
    }
    return;
  }
  for (int i = 0; i < n; i++) {
    int b = block_at(i);
    if (b < 0 || b >= basic_block_count) continue;
    for (auto [from, to] : runs) spine_mark_range(vector[b], from, to, set_p);
  }
}

// Makes the marks the registers' records and the memory readers wait for.
static void spine_flush_setting_marks(fixed_bitset **vector, int set_p) {
  spine_mark_scratch scratch;
  for (unsigned regno = 0; regno < spine_def_blocks_size; regno++) {
    spine_block_list &pending = spine_def_blocks[regno];
    if (!pending.n_indices) continue;
    int count = pending.n_indices;
    pending.n_indices = 0;
    spine_block_list &list = spine_blocks_setting(regno);
    int n = list.count == -2 ? basic_block_count : list.count;
    spine_mark_indices(scratch, vector, set_p, pending.indices, count, n,
                       [&](int i) { return list.count == -2 ? i : list.blocks[i]; });
  }
  if (!spine_memory_indices.empty()) {
    std::vector<int> &calling = spine_calling_store_blocks;
    spine_mark_indices(scratch, vector, set_p, spine_memory_indices.data(), int(spine_memory_indices.size()),
                       int(calling.size()), [&](int i) { return calling[size_t(i)]; });
    spine_memory_indices.clear();
  }
  spine_calling_store_blocks.clear();
  spine_quiet_store_blocks.clear();
}

static void spine_mark_block(fixed_bitset **vector, int b, int index, int set_p) {
  if (b < 0 || b >= basic_block_count) return;
  if (set_p)
    fixed_bitset_set(vector[b], unsigned(index));
  else
    fixed_bitset_reset(vector[b], unsigned(index));
}

void gcse_transparency(gcse_hash_table *table, rtx x, int index, fixed_bitset **vector, int set_p) {
  for (;;) {
    if (!x) return;
    rtx_code code = code_of(x);
    if (spine_invariant_code_p(code)) return;
    if (code == REG && spine_def_blocks) {
      int end = spine_reg_end(x);
      for (int regno = reg_number(x); regno < end; regno++) {
        // A pseudo beyond the definition table has no recorded setter.
        if (unsigned(regno) < spine_def_blocks_size) spine_mark_setting_blocks(unsigned(regno), index);
      }
      return;
    }
    if (code == REG) {
      int regno = reg_number(x);
      if (regno >= first_pseudo_register) {
        for (reg_def_entry *def = reg_def_list(unsigned(regno)); def; def = def->next) {
          cfg_block *block = block_for_insn(def->insn);
          if (block) {
            spine_mark_block(vector, int(block->index), index, set_p);
          } else if (!insn_deleted_p(def->insn) && code_of(def->insn) != NOTE) {
            // A setter outside every block: assume it kills everywhere.
            for (int b = 0; b < basic_block_count; b++) spine_mark_block(vector, b, index, set_p);
          }
        }
      } else {
        int end = spine_reg_end(x);
        for (int b = 0; b < basic_block_count; b++) {
          bool set_in_block = b >= spine_block_sets_count;
          for (int r = regno; r < end && !set_in_block; r++)
            set_in_block = fixed_bitset_test(block_reg_sets[b], unsigned(r));
          if (set_in_block) spine_mark_block(vector, b, index, set_p);
        }
      }
      return;
    }
    if (code == MEM) {
      // Blocks made after the store lists kill; of the others only those
      // whose lists hold something can.
      for (int b = std::max(spine_store_list_count, 0); b < basic_block_count; b++)
        spine_mark_block(vector, b, index, set_p);
      // A call anywhere in a block's list kills, whatever precedes it:
      // while marks wait, the record waits to be marked in every calling
      // block, and only the other blocks are walked here.
      bool waits = spine_def_blocks != nullptr;
      int n_walked = waits ? int(spine_quiet_store_blocks.size()) : spine_store_block_count;
      for (int i = 0; i < n_walked; i++) {
        int b = waits ? spine_quiet_store_blocks[size_t(i)] : spine_store_blocks[i];
        if (b >= basic_block_count) continue;
        if (spine_store_has_call[b]) {
          spine_mark_block(vector, b, index, set_p);
          continue;
        }
        for (rtx node = block_mem_store_addrs[b]; node;) {
          if (code_of(node) == INSN_LIST) {
            spine_mark_block(vector, b, index, set_p);
            break;
          }
          rtx dest = note_datum(node);
          node = note_next(node);
          rtx address = note_datum(node);
          node = note_next(node);
          if (mem_read_after_write_canon_p(dest, mode_of(dest), address, x, rtx_addr_varies_p)) {
            spine_mark_block(vector, b, index, set_p);
            break;
          }
        }
      }
      if (waits && !spine_calling_store_blocks.empty()) spine_memory_indices.push_back(index);
      x = mem_address(x);
      continue;
    }
    const char *fmt = rtx_format(code);
    rtx next = nullptr;
    for (int i = rtx_length(code) - 1; i >= 0; i--) {
      if (fmt[i] == 'e') {
        if (i == 0)
          next = rtx_op(x, 0);
        else
          gcse_transparency(table, rtx_op(x, i), index, vector, set_p);
      } else if (fmt[i] == 'E') {
        rtvec v = rtx_vec(x, i);
        for (int j = 0; v && j < rtvec_len(v); j++) gcse_transparency(table, rtvec_elt(v, j), index, vector, set_p);
      }
    }
    if (!next) return;
    x = next;
  }
}

void gcse_local_properties(gcse_hash_table *table, fixed_bitset **transparent, fixed_bitset **computed,
                           fixed_bitset **anticipated, int set_p) {
  std::vector<gcse_expr *> records;
  records.reserve(table->n_elems);
  for (unsigned i = 0; i < table->size; i++)
    for (gcse_expr *expr = table->table[i]; expr; expr = expr->next_same_hash) records.push_back(expr);
  gcse_local_properties_of(records.data(), unsigned(records.size()), 0, transparent, computed, anticipated, set_p);
}

void gcse_local_properties_of(gcse_expr *const *records, unsigned count, int first, fixed_bitset **transparent,
                              fixed_bitset **computed, fixed_bitset **anticipated, int set_p) {
  unsigned n_blocks = unsigned(basic_block_count);
  if (transparent) {
    if (set_p)
      fixed_bitset_vector_zero(transparent, n_blocks);
    else
      fixed_bitset_vector_ones(transparent, n_blocks);
  }
  if (computed) fixed_bitset_vector_zero(computed, n_blocks);
  if (anticipated) fixed_bitset_vector_zero(anticipated, n_blocks);
  if (transparent) {
    spine_def_blocks_size = reg_def_table_size > unsigned(first_pseudo_register) ? reg_def_table_size
                                                                                 : unsigned(first_pseudo_register);
    spine_def_blocks = static_cast<spine_block_list *>(xmalloc(spine_def_blocks_size * sizeof(spine_block_list)));
    for (unsigned r = 0; r < spine_def_blocks_size; r++) spine_def_blocks[r] = {nullptr, -1, nullptr, 0, 0};
    spine_def_block_stamp = static_cast<int *>(xmalloc((size_t(n_blocks) + 1) * sizeof(int)));
    for (unsigned b = 0; b <= n_blocks; b++) spine_def_block_stamp[b] = 0;
    spine_calling_store_blocks.clear();
    spine_quiet_store_blocks.clear();
    for (int i = 0; i < spine_store_block_count; i++) {
      int b = spine_store_blocks[i];
      if (b >= basic_block_count) continue;
      (spine_store_has_call[b] ? spine_calling_store_blocks : spine_quiet_store_blocks).push_back(b);
    }
  }
  for (unsigned i = 0; i < count; i++) {
    gcse_expr *expr = records[i];
    if (!expr) continue;
    int index = expr->bitmap_index - first;
    if (transparent) gcse_transparency(nullptr, expr->expr, index, transparent, set_p);
    for (gcse_occurrence *occr = expr->antic_occr; occr; occr = occr->next) {
      cfg_block *block = anticipated ? block_for_insn(occr->insn) : nullptr;
      if (block && int(block->index) >= 0 && unsigned(block->index) < n_blocks)
        fixed_bitset_set(anticipated[block->index], unsigned(index));
      occr->deleted = 0;
    }
    for (gcse_occurrence *occr = expr->avail_occr; occr; occr = occr->next) {
      cfg_block *block = computed ? block_for_insn(occr->insn) : nullptr;
      if (block && int(block->index) >= 0 && unsigned(block->index) < n_blocks)
        fixed_bitset_set(computed[block->index], unsigned(index));
      occr->copied = 0;
    }
    expr->reaching_reg = nullptr;
  }
  if (spine_def_blocks) {
    spine_flush_setting_marks(transparent, set_p);
    for (unsigned r = 0; r < spine_def_blocks_size; r++) {
      std::free(spine_def_blocks[r].blocks);
      std::free(spine_def_blocks[r].indices);
    }
    std::free(spine_def_blocks);
    std::free(spine_def_block_stamp);
    spine_def_blocks = nullptr;
    spine_def_block_stamp = nullptr;
    spine_def_blocks_size = 0;
  }
}

// ---------------------------------------------------------------------
// The driver.
//
// Before: the flow graph of the function built and cleaned, with its insn
// map.  Leaves the flow graph (perhaps with more blocks), no tables, and
// the register information grown to the current register count.

int gcse_function_too_large_p(int n_blocks, int n_edges, int n_regs) {
  if (n_blocks > 1000 && n_edges / n_blocks >= 20) {
    if (warn_disabled_optimization)
      diag_warning("GCSE disabled: %d > 1000 basic blocks and %d >= 20 edges/basic block", n_blocks,
                   n_edges / n_blocks);
    return 1;
  }
  // The bit vectors of blocks x registers, in 64 bits: a 32-bit product
  // wraps for a large function and would let it through.
  uint64_t bytes = (uint64_t(uint32_t(n_regs)) + 31) / 32 * uint64_t(uint32_t(n_blocks)) * 4;
  if (bytes > uint64_t(uint32_t(param_value(PARAM_MAX_GCSE_MEMORY)))) {
    if (warn_disabled_optimization)
      diag_warning("GCSE disabled: %d basic blocks and %d registers", n_blocks, n_regs);
    return 1;
  }
  return 0;
}

// Runs the global CSE passes over the function of `insns`, whose flow
// graph is built and cleaned.  Functions that call setjmp, of one block,
// or too large for the bit vectors are left alone.  Each pass runs
// constant and copy propagation, then classic global CSE at -Os or
// partial redundancy elimination otherwise (after which the register
// definition table and the store lists are rebuilt, as edge insertions
// may add blocks and insns), then code hoisting at -Os; passes continue,
// up to max-gcse-passes, while one changed something.  A last constant
// propagation, allowed to fold jumps, follows.  Records of a pass come
// from gcse_record_obstack and go when the pass ends.  Returns non-zero
// when jump optimisation must run again.
int gcse_driver(rtx insns, FILE *dump) {
  if (current_function && current_function->has_setjmp_call) return 0;
  // A function that was never expanded has no insns and no registers.
  if (!current_emit_status) return 0;

  gcse_rerun_jump_opt = 0;
  gcse_dump = dump;
  gcse_regno_limit = unsigned(pseudo_reg_limit());
  if (dump) dump_flow_graph(dump);

  int n_blocks = basic_block_count;
  if (n_blocks <= 1 || gcse_function_too_large_p(n_blocks, edge_count, int(gcse_regno_limit))) {
    gcse_dump = nullptr;
    return 0;
  }

  gcse_init_copyable_modes();

  obstack_init(&gcse_record_obstack);
  gcse_bytes_used = 0;
  begin_alias_analysis();
  reg_def_table_build(unsigned(pseudo_reg_limit()));
  int initial_bytes = gcse_bytes_used;
  void *obstack_bottom = obstack_alloc(&gcse_record_obstack, 0);

  int max_passes = param_value(PARAM_MAX_GCSE_PASSES);
  int max_pass_bytes = 0;
  int pass = 0;
  int changed = 1;
  while (changed && pass < max_passes) {
    if (dump) std::fprintf(dump, "GCSE pass %d\n\n", pass + 1);

    gcse_bytes_used = initial_bytes;
    gcse_regno_limit = unsigned(pseudo_reg_limit());
    gcse_alloc_insn_tables(insns);
    changed = cprop_pass(pass + 1, 0);
    if (opt_size) {
      changed |= classic_gcse_pass(pass + 1);
    } else {
      int pre_changed = pre_pass(pass + 1);
      if (changed | pre_changed) {
        gcse_free_block_store_lists();
        gcse_alloc_block_store_lists(basic_block_count);
        reg_def_table_free();
        reg_def_table_build(unsigned(pseudo_reg_limit()));
        gcse_rerun_jump_opt = 1;
      }
      changed |= pre_changed;
    }
    if (max_pass_bytes < gcse_bytes_used) max_pass_bytes = gcse_bytes_used;
    gcse_free_insn_tables();

    if (opt_size) {
      gcse_regno_limit = unsigned(pseudo_reg_limit());
      gcse_alloc_insn_tables(insns);
      hoist_pass();
      if (max_pass_bytes < gcse_bytes_used) max_pass_bytes = gcse_bytes_used;
      gcse_free_insn_tables();
    }

    if (dump) std::fprintf(dump, "\n");
    obstack_free(&gcse_record_obstack, obstack_bottom);
    obstack_bottom = obstack_alloc(&gcse_record_obstack, 0);
    pass++;
  }

  gcse_regno_limit = unsigned(pseudo_reg_limit());
  gcse_alloc_insn_tables(insns);
  cprop_pass(pass + 1, 1);
  gcse_free_insn_tables();

  if (dump) {
    const char *name = current_function && current_function->display_name ? current_function->display_name : "";
    std::fprintf(dump, "GCSE of %s: %d basic blocks, ", name, basic_block_count);
    std::fprintf(dump, "%d pass%s, %d bytes\n\n", pass, pass > 1 ? "es" : "", max_pass_bytes);
  }

  obstack_free(&gcse_record_obstack, nullptr);
  reg_def_table_free();
  finish_alias_analysis();
  grow_reg_info_table(pseudo_reg_limit(), 0, 0);
  gcse_dump = nullptr;
  return gcse_rerun_jump_opt;
}

// =========================================================================
// Constant and copy propagation.
//
// Constant and copy propagation: for each register an insn uses, a set of
// that register (to a constant or to another pseudo) that is available at
// the start of the insn's block on every path, and whose source is still
// valid at the insn, gives the constant or the other register to use in
// its place.  In the last run of the pass, conditional jumps whose
// condition becomes constant are folded.
//
// What must hold before it runs: the insn tables of the sub-pass are
// allocated, gcse_regno_limit is current, the flow graph and its block map
// are up to date.  It leaves the set table freed, the graph up to date
// (a folded jump's block loses the edges it can no longer take) and
// reports whether any insn changed.
// =========================================================================

int cprop_const_count;
int cprop_copy_count;

namespace {

// Per block x set-table record, for the current run.
fixed_bitset **cprop_altered;
fixed_bitset **cprop_local_avail;
fixed_bitset **cprop_avail_out;
fixed_bitset **cprop_avail_in;

// The registers used by the insn being processed, as often as they are
// used; a ninth and later use is ignored.
constexpr int cprop_max_uses = 8;
rtx cprop_use_table[cprop_max_uses];
int cprop_use_count;

// Every REG inside x, outermost first (a constant double's operands chain
// the constant pool and are not entered).
void cprop_collect_regs(rtx x) {
  if (!x) return;
  rtx_code code = code_of(x);
  if (code == REG) {
    if (cprop_use_count < cprop_max_uses) cprop_use_table[cprop_use_count++] = x;
    return;
  }
  if (code == CONST_DOUBLE) return;
  const char *format = rtx_format(code);
  for (int i = 0; i < rtx_length(code); i++) {
    if (format[i] == 'e') {
      cprop_collect_regs(rtx_op(x, i));
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = 0; j < rtx_vec_len(x, i); j++) cprop_collect_regs(rtx_vec_elt(x, i, j));
    }
  }
}

void cprop_find_used_regs(rtx *location, void *) { cprop_collect_regs(*location); }

void cprop_report(const char *function, int line) { report_internal_abort("gcse.c", line, function); }

const char *cprop_function_name() {
  return current_function && current_function->display_name ? current_function->display_name : "";
}

// Whether a REG_EQUAL note holding value may be added to the insn of set:
// only on a set of a pseudo not itself mentioned in the value, so that the
// note speaks of the register's new value alone.
bool cprop_note_allowed_p(rtx set, rtx value) {
  rtx dest = set_dest(set);
  return value && code_of(dest) == REG && !hard_regno_p(reg_number(dest)) && !reg_overlap_mentioned_p(dest, value);
}

}  // namespace

// While cprop_blocks runs, a register of many sets finds its first
// available set through a mask of the set table's indices that hold its
// sets.  A bucket of the set table holds every set of its register in the
// order the records were made, which is the order of their indices (the
// table only grows, at the end of a bucket), so the first available set
// in the bucket is the available set of lowest index: a word of the mask
// and of the availability vector at a time instead of a record at a time.
// Registers of few sets keep the walk of the bucket.
namespace {
struct cprop_set_mask {
  unsigned first_word;
  std::vector<uint32_t> words;
};
constexpr size_t cprop_mask_min_sets = 64;
bool cprop_masks_open;
std::vector<int> cprop_mask_slot;  // by register: -1 not yet seen, -2 few sets, else the mask
std::vector<cprop_set_mask> cprop_masks;
gcse_expr **cprop_set_records;  // bitmap index -> record, made with the first mask

void cprop_close_masks() {
  cprop_masks_open = false;
  std::vector<int>().swap(cprop_mask_slot);
  std::vector<cprop_set_mask>().swap(cprop_masks);
  std::free(cprop_set_records);
  cprop_set_records = nullptr;
}

// The mask of register regno's sets, or null when it has few.
const cprop_set_mask *cprop_mask_of(unsigned regno) {
  if (regno >= cprop_mask_slot.size()) cprop_mask_slot.resize(size_t(regno) + 1, -1);
  if (cprop_mask_slot[regno] == -1) {
    std::vector<unsigned> indices;
    for (gcse_expr *set = gcse_lookup_set(&gcse_set_table, regno, nullptr); set;
         set = gcse_next_set(&gcse_set_table, regno, set))
      indices.push_back(unsigned(set->bitmap_index));
    cprop_mask_slot[regno] = -2;
    if (indices.size() >= cprop_mask_min_sets && std::is_sorted(indices.begin(), indices.end())) {
      cprop_set_mask mask;
      mask.first_word = indices.front() / 32;
      mask.words.assign(indices.back() / 32 - mask.first_word + 1, 0);
      for (unsigned index : indices) mask.words[index / 32 - mask.first_word] |= uint32_t(1) << (index % 32);
      if (!cprop_set_records) cprop_set_records = gcse_index_table(&gcse_set_table);
      cprop_mask_slot[regno] = int(cprop_masks.size());
      cprop_masks.push_back(std::move(mask));
    }
  }
  int slot = cprop_mask_slot[regno];
  return slot >= 0 ? &cprop_masks[size_t(slot)] : nullptr;
}
}  // namespace

// The set record to use for register regno at insn: follows a chain of
// copies from the register, taking at each step the register's set that is
// available at the start of insn's block, and answers the last one along
// the chain whose source is still valid at insn (a constant, or a source
// not stored in the block before insn).  A copy whose source changed in
// the block is passed through but not answered.
gcse_expr *find_avail_set(unsigned regno, rtx insn) {
  cfg_block *block = block_for_insn(insn);
  if (!block || !cprop_avail_in) return nullptr;
  fixed_bitset *avail = cprop_avail_in[int(block->index)];
  gcse_expr *found = nullptr;
  // A chain visits each record once at most; the bound only guards
  // against a cycle of copies.
  for (unsigned steps = 0; steps <= gcse_set_table.n_elems; steps++) {
    gcse_expr *set = nullptr;
    if (const cprop_set_mask *mask = cprop_masks_open ? cprop_mask_of(regno) : nullptr) {
      const uint32_t *words = avail->elms + mask->first_word;
      for (size_t w = 0; w < mask->words.size(); w++)
        if (uint32_t hit = mask->words[w] & words[w]) {
          set = cprop_set_records[(mask->first_word + unsigned(w)) * 32 + unsigned(__builtin_ctz(hit))];
          break;
        }
    } else {
      set = gcse_lookup_set(&gcse_set_table, regno, nullptr);
      while (set && !fixed_bitset_test(avail, unsigned(set->bitmap_index)))
        set = gcse_next_set(&gcse_set_table, regno, set);
    }
    if (!set) break;
    if (code_of(set->expr) != SET) cprop_report("find_avail_set", 2630);
    rtx src = set_src(set->expr);
    if (constant_p(src) || gcse_operands_untouched_p(src, insn)) found = set;
    if (code_of(src) != REG) break;
    regno = unsigned(reg_number(src));
  }
  return found;
}

// Replaces register from by to in insn, keeping the change only when the
// insn is still recognised: first in every use, then (for a single set)
// in its simplified source.  When both fail, a single set without a note
// of its own receives a REG_EQUAL note holding the simplified source, so
// that the value is not lost; an existing note is rewritten instead.  A
// note that has become a plain register is removed.  Returns whether the
// insn itself changed.
int cprop_replace_reg(rtx from, rtx to, rtx insn) {
  rtx note = lookup_equal_or_equiv_note(insn);
  rtx set = insn_single_set(insn);
  int success = replace_rtx_in_uses_validated(from, to, insn);
  rtx src = nullptr;
  if (!success && set) {
    src = replace_and_simplify_rtx(set_src(set), from, to);
    if (!rtx_equal_p(src, set_src(set)) && validate_change(insn, &set_src(set), src, false)) success = 1;
  }
  if (!success && !note && set) {
    if (cprop_note_allowed_p(set, src)) note = set_unique_reg_note(insn, REG_EQUAL, copy_rtx(src));
  } else if (note) {
    // An equivalence holds wherever the register lives: only a constant
    // may stand for from in it.  Left alone, the note stays true.
    if (note_kind(note) == REG_EQUAL || constant_p(to))
      note_datum(note) = replace_and_simplify_rtx(note_datum(note), from, to);
  }
  if (note && code_of(note_datum(note)) == REG) remove_note(insn, note);
  return success;
}

// Folds the conditional jump ending block once register from is known to
// hold constant src: a jump that can no longer jump is deleted, one that
// always jumps becomes unconditional and is followed by a barrier.
// Returns 1 when the jump changed (the driver must then rerun jump
// optimisation).
int cprop_fold_jump(cfg_block *block, rtx jump, rtx from, rtx src) {
  rtx pattern = insn_pattern(jump);
  rtx old_src = set_src(pattern);
  rtx new_src = replace_and_simplify_rtx(old_src, from, src);
  if (rtx_equal_p(new_src, old_src)) return 0;
  if (code_of(new_src) == PC) {
    delete_insn(jump);
  } else {
    if (!validate_change(jump, &set_src(pattern), new_src, false)) return 0;
    if (code_of(new_src) == LABEL_REF) emit_barrier_after(jump);
  }
  cprop_const_count++;
  gcse_rerun_jump_opt = 1;
  if (gcse_dump) {
    std::fprintf(gcse_dump, "CONST-PROP: Replacing reg %d in ", reg_number(from));
    std::fprintf(gcse_dump, "insn %d with constant ", insn_uid(jump));
    dump_insn_sequence(gcse_dump, src);
    std::fprintf(gcse_dump, "\n");
  }
  purge_dead_edges(block);
  return 1;
}

// Propagates into one insn of block: every register it uses (up to eight
// uses, its REG_EQUAL or REG_EQUIV note included) that was not stored
// earlier in the block and has an available set is replaced by that set's
// constant or pseudo source.  A constant goes only into a plain INSN, or,
// when jumps are folded, decides a conditional jump.
int cprop_insn(cfg_block *block, rtx insn, int fold_jumps) {
  if (!insn_p(insn)) return 0;
  cprop_use_count = 0;
  walk_pattern_uses(&insn_pattern(insn), cprop_find_used_regs, nullptr);
  if (rtx note = lookup_equal_or_equiv_note(insn)) cprop_collect_regs(note_datum(note));
  if (cprop_use_count == 0) return 0;

  int changed = 0;
  for (int k = 0; k < cprop_use_count; k++) {
    // A folded jump that was deleted has nothing left to rewrite.
    if (insn_deleted_p(insn)) break;
    rtx reg = cprop_use_table[k];
    unsigned regno = unsigned(reg_number(reg));
    if (regno >= gcse_regno_limit || !gcse_operands_untouched_p(reg, insn)) continue;
    gcse_expr *set = find_avail_set(regno, insn);
    if (!set) continue;
    if (code_of(set->expr) != SET) cprop_report("cprop_insn", 2740);
    rtx src = set_src(set->expr);
    // The record's register must be the one used here, in the same mode.
    if (mode_of(set_dest(set->expr)) != mode_of(reg)) continue;

    if (constant_p(src)) {
      if (code_of(insn) == INSN && cprop_replace_reg(reg, copy_rtx(src), insn)) {
        cprop_const_count++;
        changed = 1;
        if (gcse_dump) {
          std::fprintf(gcse_dump, "CONST-PROP: Replacing reg %d in ", int(regno));
          std::fprintf(gcse_dump, "insn %d with constant ", insn_uid(insn));
          dump_insn_sequence(gcse_dump, src);
          std::fprintf(gcse_dump, "\n");
        }
      } else if (fold_jumps && code_of(insn) == JUMP_INSN && is_direct_jump_pattern(insn) && !is_simple_jump(insn)) {
        changed |= cprop_fold_jump(block, insn, reg, src);
      }
    } else if (code_of(src) == REG && !hard_regno_p(reg_number(src)) && unsigned(reg_number(src)) != regno &&
               mode_of(src) == mode_of(reg)) {
      if (cprop_replace_reg(reg, src, insn)) {
        cprop_copy_count++;
        changed = 1;
        if (gcse_dump) {
          std::fprintf(gcse_dump, "COPY-PROP: Replacing reg %d in insn %d", int(regno), insn_uid(insn));
          std::fprintf(gcse_dump, " with reg %d\n", reg_number(src));
        }
      }
    }
  }
  return changed;
}

// Propagates into every block but the first (nothing is available at its
// start), walking each from its head to its end as it stands at each step
// (folding a jump moves the end), with the running sets of what the block
// stored so far.
static int cprop_blocks(int fold_jumps) {
  int changed = 0;
  for (int i = 1; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    gcse_reset_block_sets();
    for (rtx insn = block->head; insn && insn != insn_next(block->end);) {
      rtx next = insn_next(insn);
      if (insn_p(insn)) {
        changed |= cprop_insn(block, insn, fold_jumps);
        if (!insn_deleted_p(insn)) gcse_record_insn_sets(insn);
      }
      insn = insn_deleted_p(insn) ? next : insn_next(insn);
    }
  }
  if (gcse_dump) std::fprintf(gcse_dump, "\n");
  return changed;
}

size_t cprop_share_bytes = size_t(2) << 20;

// Fills cprop_avail_in: which sets are available at the start of each
// block (available out = locally available | (available in & ~altered),
// available in = the intersection over the predecessors).  Each set's bit
// is a problem of its own, so the sets can be solved a share at a time:
// 20,000 sets of one register in 20,000 blocks took four vectors of 50 MB
// at once.
static void cprop_solve_availability() {
  unsigned n = unsigned(basic_block_count), sets = gcse_set_table.n_elems;
  cprop_avail_in = fixed_bitset_vector_alloc(n, sets);
  size_t share = n ? cprop_share_bytes * 8 / n / 32 * 32 : sets;
  unsigned width = unsigned(std::clamp<size_t>(share, 32, sets));
  gcse_expr **by_index = gcse_index_table(&gcse_set_table);
  for (unsigned first = 0; first < sets; first += width) {
    unsigned count = std::min(width, sets - first);
    cprop_altered = fixed_bitset_vector_alloc(n, count);
    cprop_local_avail = fixed_bitset_vector_alloc(n, count);
    cprop_avail_out = fixed_bitset_vector_alloc(n, count);
    fixed_bitset **in = count == sets ? cprop_avail_in : fixed_bitset_vector_alloc(n, count);
    gcse_local_properties_of(by_index + first, count, int(first), cprop_altered, cprop_local_avail, nullptr, 1);
    solve_available_expressions(cprop_local_avail, cprop_altered, cprop_avail_out, in);
    if (in != cprop_avail_in) {
      // first is a multiple of 32: the share's words go in whole.
      for (unsigned b = 0; b < n; b++)
        std::memcpy(cprop_avail_in[b]->elms + first / 32, in[b]->elms, in[b]->size * sizeof(uint32_t));
      std::free(in);
    }
    std::free(cprop_altered);
    std::free(cprop_local_avail);
    std::free(cprop_avail_out);
    cprop_altered = cprop_local_avail = cprop_avail_out = nullptr;
  }
  std::free(by_index);
}

// One run of constant and copy propagation, numbered pass; with
// fold_jumps, conditional jumps that become constant are folded.  The set
// table is built and dumped; when it holds any set, availability of the
// sets at every block start is solved (available out = locally available
// | (available in & ~altered), available in = the intersection over the
// predecessors) and the blocks are rewritten.  Returns non-zero when some
// insn changed.
int cprop_pass(int pass, int fold_jumps) {
  cprop_const_count = cprop_copy_count = 0;
  gcse_alloc_hash_table(&gcse_set_table, gcse_insn_count, 1);
  gcse_build_table(&gcse_set_table);
  if (gcse_dump) gcse_dump_table(gcse_dump, "SET", &gcse_set_table);

  int changed = 0;
  if (gcse_set_table.n_elems > 0) {
    cprop_solve_availability();
    cprop_masks_open = true;
    changed = cprop_blocks(fold_jumps);
    cprop_close_masks();
    std::free(cprop_avail_in);
    cprop_avail_in = nullptr;
  }
  gcse_free_hash_table(&gcse_set_table);

  if (gcse_dump) {
    std::fprintf(gcse_dump, "CPROP of %s, pass %d: %d bytes needed, ", cprop_function_name(), pass, gcse_bytes_used);
    std::fprintf(gcse_dump, "%d const props, %d copy props\n\n", cprop_const_count, cprop_copy_count);
  }
  return changed;
}

// =========================================================================
// Partial redundancy elimination and load motion.
//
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
// =========================================================================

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

// Whether x reads a hard register that a call may clobber.
static bool pre_reads_call_clobbered_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  if (code == REG) {
    if (!hard_regno_p(reg_number(x))) return false;
    for (int r = reg_number(x); r < spine_reg_end(x); r++)
      if (hard_reg_set_test(call_clobbered_set, r)) return true;
    return false;
  }
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (pre_reads_call_clobbered_p(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (pre_reads_call_clobbered_p(rtx_vec_elt(x, i, j))) return true;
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
// expression reads: a register it mentions (also one a push or another
// auto-increment steps), memory when it reads memory, a register a call
// clobbers.  A jump here changes no register in practice, so what is
// refused is a block that ends in a call with several or abnormal
// successors: its computation goes before the call's register parameter
// loads, ahead of what the call changes.  The
// computation itself stores only its reaching register (a pseudo) and
// scratch registers: a SET that needs a hard-register clobber is not a
// candidate.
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
  bool reads_mem = pre_mentions_mem_p(x);
  // Every insn from `at` to the end must leave the expression's operands
  // alone; `at` must lie in the block.
  for (rtx i = insn;; i = insn_prev(i)) {
    if (!i) return false;
    if (insn_p(i)) {
      if (code_of(i) == CALL_INSN && (reads_mem || pre_reads_call_clobbered_p(x))) return false;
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
      spine_autoinc_regs(
          insn_pattern(i),
          [](rtx reg, void *data) {
            auto *c = static_cast<store_check *>(data);
            if (reg_overlap_mentioned_p(reg, c->x)) c->bad = true;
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
      add_label_notes(insn_pattern(insn), insn, insn_next(insn));
      walk_pattern_stores(insn_pattern(insn), pre_record_new_def, insn);
    }
  } else {
    add_label_notes(pattern, new_insn, insn_next(new_insn));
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
// would not have reached it: it is neither anticipated nor transparent in
// a block entered by an abnormal edge, so it is never moved into or
// through one (an abnormal edge has no place for an insertion).
static void pre_narrow_trapping(gcse_expr **index_map, fixed_bitset **antloc) {
  unsigned n = pre_n_exprs;
  fixed_bitset *trapping = fixed_bitset_alloc(n);
  bool any = false;
  for (unsigned k = 0; k < n; k++)
    if (may_trap_p(index_map[k]->expr)) {
      fixed_bitset_set(trapping, k);
      any = true;
    }
  if (any)
    for (int bi = 0; bi < basic_block_count; bi++)
      for (cfg_edge *e = basic_block_at(bi)->pred; e; e = e->pred_next)
        if (e->flags & EDGE_ABNORMAL) {
          fixed_bitset_andnot(antloc[bi], antloc[bi], trapping);
          fixed_bitset_andnot(pre_transp[bi], pre_transp[bi], trapping);
          break;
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

// Refuses, before anything changes, an insertion on an abnormal edge
// whose place at the end of the edge's source block is unsound (see
// pre_end_insert_point): there the computation would read values from
// before the call that ends the block.  An expression refused this way is
// left entirely alone.  (Lazy code motion places nothing on an edge into
// the exit block, and a trapping expression is never anticipated where an
// abnormal edge enters.)
static void pre_refuse_unplaceable() {
  pre_dropped.assign(pre_n_exprs, 0);
  // The first occurrence to be replaced of each expression, found once.
  std::vector<gcse_occurrence *> deletable(pre_n_exprs, nullptr);
  std::vector<unsigned char> looked(pre_n_exprs, 0);
  for (int x = 0; x < pre_edges->num_edges; x++) {
    cfg_edge *e = pre_edges->edges[x];
    if (!(e->flags & EDGE_ABNORMAL)) continue;
    pre_for_each_bit(pre_insert_map[x], [&](unsigned k) {
      if (k >= pre_n_exprs || pre_dropped[k]) return;
      gcse_expr *expr = pre_index_map[k];
      if (!looked[k]) {
        looked[k] = 1;
        for (gcse_occurrence *o = expr->antic_occr; o && !deletable[k]; o = o->next)
          if (fixed_bitset_test(pre_delete_map[pre_block_of(o->insn)->index], k)) deletable[k] = o;
      }
      gcse_occurrence *o = deletable[k];
      if (!o) return;  // nothing is replaced, nothing inserted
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
          if (insn_p(insn)) add_label_notes(insn_pattern(insn), insn, insn_next(insn));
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

// =========================================================================
// Classic global CSE and code hoisting.
//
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
// =========================================================================

namespace {

// ---------------------------------------------------------------------
// Helpers shared by both sub-passes.

const char *classic_function_name() {
  return current_function && current_function->display_name ? current_function->display_name : "";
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
      default:
        if (spine_invariant_code_p(code_of(x))) return;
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
          if (gcse_expr_candidate_p(src) &&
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

// Transparent at the end of a block: a computation placed at the end of a
// block that ends with a call may go before the call's parameter loads,
// ahead of what the call does to memory, so no load is transparent there
// except one from the constant pool.  Where exactly the computation goes
// is checked again when it is placed (insert_insn_end_bb_ok_p), also for
// an expression that reads memory inside another operation.
void hoist_compute_transpout(gcse_expr **by_index, unsigned n_exprs) {
  fixed_bitset_vector_ones(hoist_transpout, unsigned(hoist_blocks));
  // What each expression reads, once: then per block only the end is
  // looked at.
  fixed_bitset *not_past_call = fixed_bitset_alloc(n_exprs);
  for (unsigned i = 0; i < n_exprs; i++) {
    rtx x = by_index[i]->expr;
    if (code_of(x) == MEM && !hoist_constant_pool_load_p(x)) fixed_bitset_set(not_past_call, i);
  }
  for (int bb = 0; bb < hoist_blocks; bb++)
    if (code_of(basic_block_at(bb)->end) == CALL_INSN)
      fixed_bitset_andnot(hoist_transpout[bb], hoist_transpout[bb], not_past_call);
  std::free(not_past_call);
}

// Very busy expressions, from empty sets up: in = antic | (out & transp),
// out = the intersection of the successors' in (the exit block skipped,
// all ones without successors: a block that leaves the function through a
// call that does not return adds no path).  The last block's out stays
// empty, and so does the out of every other block with an edge into the
// exit block (a tail call): skipping that edge would count the path out of
// the function as computing everything, and a load could be computed
// ahead of the test that leaves through a pure tail call because the
// pointer is null.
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
        bool leaves = false;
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

// =========================================================================
// Null-pointer check elimination.
//
// Null-pointer check elimination: a conditional jump that compares a
// pseudo register with zero is removed when, on every path into it, the
// register has already been used as a memory address (a load or a store
// through it) and not changed since; the program would have faulted
// before reaching the test.
//
// What must hold before it runs: the flow graph of the current function
// is built, with its edges and its insn-to-block map current.  It leaves
// the graph up to date: a removed test's block loses the edges it can no
// longer take.
// =========================================================================

namespace {

// One piece of local evidence about a register, in chain order: the
// register was used as an address (gen) or was stored (kill).
struct nullck_event {
  int block;
  unsigned regno;
  bool gen;
};

// What the store walk of the collecting scan needs.
struct nullck_scan {
  std::vector<nullck_event> *events;
  const char *wanted;   // per register: compared with zero by some block
  unsigned reg_count;
  int block;
  unsigned probe_regno;  // nullck_stores_reg_p: the register asked about
  bool probe_found;
};

// The register of an address that proves it non-null: a plain pseudo of
// pointer mode, through a memory reference that really accesses memory.
unsigned nullck_address_reg(rtx mem) {
  if (code_of(mem) != MEM || volatile_flag(mem) || mode_of(mem) == BLK) return 0;
  rtx addr = mem_address(mem);
  if (code_of(addr) != REG || mode_of(addr) != pointer_mode) return 0;
  int regno = reg_number(addr);
  return hard_regno_p(regno) ? 0 : unsigned(regno);
}

void nullck_push(nullck_scan *scan, unsigned regno, bool gen) {
  if (regno < scan->reg_count && scan->wanted[regno]) scan->events->push_back({scan->block, regno, gen});
}

// The kill callback: a store to a register (SUBREGs stripped) ends what
// was known of it in the block.
void nullck_note_store(rtx dest, rtx, void *data) {
  auto *scan = static_cast<nullck_scan *>(data);
  while (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) != REG || hard_regno_p(reg_number(dest))) return;
  nullck_push(scan, unsigned(reg_number(dest)), false);
}

void nullck_probe_store(rtx dest, rtx, void *data) {
  auto *scan = static_cast<nullck_scan *>(data);
  while (code_of(dest) == SUBREG) dest = subreg_inner(dest);
  if (code_of(dest) == REG && unsigned(reg_number(dest)) == scan->probe_regno) scan->probe_found = true;
}

// Whether insn stores regno itself (any member of its pattern, or an
// automatic increment).
bool nullck_stores_reg_p(nullck_scan *scan, rtx insn, unsigned regno) {
  scan->probe_regno = regno;
  scan->probe_found = false;
  walk_pattern_stores(insn_pattern(insn), nullck_probe_store, scan);
  if (lookup_regno_note(insn, REG_INC, int(regno))) scan->probe_found = true;
  return scan->probe_found;
}

// The local evidence of one insn, in the order it takes effect: a load
// through a register proves it before the insn's stores, which kill; a
// store through a register proves it after them, unless the same insn
// also changes that register.
void nullck_scan_insn(nullck_scan *scan, rtx insn) {
  rtx set = insn_single_set(insn);
  if (set)
    if (unsigned regno = nullck_address_reg(set_src(set))) nullck_push(scan, regno, true);
  walk_pattern_stores(insn_pattern(insn), nullck_note_store, scan);
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == REG_INC && code_of(note_datum(note)) == REG && !hard_regno_p(reg_number(note_datum(note))))
      nullck_push(scan, unsigned(reg_number(note_datum(note))), false);
  if (set)
    if (unsigned regno = nullck_address_reg(set_dest(set)); regno && !nullck_stores_reg_p(scan, insn, regno))
      nullck_push(scan, regno, true);
}

// The register that a block's final conditional jump compares with zero
// for equality, with the condition and its earliest insn; 0 otherwise.
unsigned nullck_tested_reg(rtx jump, rtx *condition, rtx *earliest) {
  *condition = nullptr;
  if (!is_conditional_jump(jump) || !jump_only_transfers_control(jump)) return 0;
  rtx c = get_jump_condition(jump, earliest);
  if (!c || (code_of(c) != NE && code_of(c) != EQ)) return 0;
  rtx op0 = rtx_op(c, 0);
  if (code_of(op0) != REG || rtx_op(c, 1) != mode_constants[0][mode_of(op0)]) return 0;
  if (hard_regno_p(reg_number(op0))) return 0;
  *condition = c;
  return unsigned(reg_number(op0));
}

// Whether the insn that made a jump's condition can go with the jump: a
// plain comparison into a condition-code register.  Anything else stays
// (its other results may be used), and only the jump is removed.
bool nullck_compare_deletable_p(rtx insn) {
  rtx pat = insn_pattern(insn);
  if (code_of(insn) != INSN || code_of(pat) != SET) return false;
  rtx dest = set_dest(pat), src = set_src(pat);
  return code_of(dest) == REG && mode_class_of(mode_of(dest)) == MODE_CC &&
         (code_of(src) == COMPARE || rtx_class_of(src) == '<');
}

// Removes the test ending block b, whose register is known non-null at
// the block's end.  An NE test always jumps and becomes a jump to its
// label; an EQ test never jumps and goes.  False (nothing changed) when
// the jump cannot be rewritten safely.
bool nullck_remove_test(cfg_block *b, rtx jump, rtx condition, rtx earliest) {
  rtx compare = nullptr;
  if (earliest != jump) {
    if (prev_nonnote_insn(jump) != earliest) return false;
    compare = earliest;
  }
  // The block keeps its label or basic-block note as its head.
  if (b->head == jump || b->head == compare) return false;
  if (code_of(condition) == NE) {
    rtx label = jump_label(jump);
    if (!label || code_of(label) != CODE_LABEL) return false;
    rtx new_jump = emit_jump_insn_before(gen_jump(label), jump);
    jump_label(new_jump) = label;
    label_uses(label)++;
    delete_insn(jump);
    // After the deletion, so that the new jump is the block's end.
    emit_barrier_after(new_jump);
  } else {
    delete_insn(jump);
  }
  if (compare && nullck_compare_deletable_p(compare)) delete_insn(compare);
  purge_dead_edges(b);
  return true;
}

}  // namespace

// The whole pass.  The registers of the function are processed in
// ranges whose four vectors (blocks x registers of the range) stay within
// 10 MiB.  The local evidence of every insn is collected once, in chain
// order, for the registers that some block compares with zero, and handed
// to the range of its register: each range replays only its own events,
// so the work stays linear in the insns however many ranges there are.
// Removing a test stores no register, so the evidence stays valid while
// tests are removed.
void eliminate_null_checks(rtx) {
  int n = basic_block_count;
  if (n < 2 || (n > 1000 && edge_count / n >= 20)) return;

  unsigned m = unsigned(pseudo_reg_limit());
  if (m <= unsigned(first_pseudo_register)) return;
  uint64_t column = 16 * uint64_t(n);
  uint64_t width = m;
  if ((uint64_t(m) + 31) / 32 * column > 10485760) width = (column + 10485759) / column * 32;

  // Which block ends in a test of which register.
  std::vector<unsigned> nullcheck_reg(size_t(n), 0);
  std::vector<char> wanted(m, 0);
  bool any = false;
  for (int i = 0; i < n; i++) {
    rtx condition, earliest;
    rtx end = basic_block_at(i)->end;
    if (code_of(end) != JUMP_INSN) continue;
    if (unsigned regno = nullck_tested_reg(end, &condition, &earliest); regno && regno < m) {
      nullcheck_reg[size_t(i)] = regno;
      wanted[regno] = 1;
      any = true;
    }
  }

  if (any) {
    std::vector<nullck_event> events;
    nullck_scan scan{&events, wanted.data(), m, 0, 0, false};
    for (int i = 0; i < n; i++) {
      cfg_block *b = basic_block_at(i);
      scan.block = i;
      for (rtx insn = b->head; insn; insn = insn_next(insn)) {
        if (insn_p(insn)) nullck_scan_insn(&scan, insn);
        if (insn == b->end) break;
      }
    }

    // Events by range, in chain order within each range.
    auto range_of = [width](unsigned regno) { return size_t((regno - unsigned(first_pseudo_register)) / width); };
    size_t ranges = size_t((m - unsigned(first_pseudo_register) + width - 1) / width);
    std::vector<size_t> start(ranges + 1, 0);
    for (const nullck_event &e : events) start[range_of(e.regno) + 1]++;
    for (size_t r = 0; r < ranges; r++) start[r + 1] += start[r];
    std::vector<nullck_event> sorted(events.size());
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (const nullck_event &e : events) sorted[fill[range_of(e.regno)]++] = e;
    std::vector<char> range_wanted(ranges, 0);
    for (int i = 0; i < n; i++)
      if (nullcheck_reg[size_t(i)]) range_wanted[range_of(nullcheck_reg[size_t(i)])] = 1;

    fixed_bitset **local = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));
    fixed_bitset **killed = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));
    fixed_bitset **avail_in = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));
    fixed_bitset **avail_out = fixed_bitset_vector_alloc(unsigned(n), unsigned(width));

    for (size_t r = 0; r < ranges; r++) {
      // A range no block tests changes nothing.
      if (!range_wanted[r]) continue;
      unsigned lo = unsigned(first_pseudo_register) + unsigned(r * width);
      unsigned hi = unsigned(std::min<uint64_t>(uint64_t(lo) + width, m));
      nullcheck_info info{0, lo, hi, local, killed};
      fixed_bitset_vector_zero(info.nonnull_local, unsigned(n));
      fixed_bitset_vector_zero(info.nonnull_killed, unsigned(n));
      for (size_t k = start[r]; k < start[r + 1]; k++) {
        const nullck_event &e = sorted[k];
        info.current_block = e.block;
        unsigned bit = e.regno - info.min_reg;
        if (e.gen) {
          fixed_bitset_set(info.nonnull_local[e.block], bit);
        } else {
          fixed_bitset_reset(info.nonnull_local[e.block], bit);
          fixed_bitset_set(info.nonnull_killed[e.block], bit);
        }
      }
      solve_available_expressions(local, killed, avail_out, avail_in);

      for (int i = 0; i < n; i++) {
        unsigned regno = nullcheck_reg[size_t(i)];
        if (!regno || regno < lo || regno >= hi) continue;
        cfg_block *b = basic_block_at(i);
        rtx jump = b->end, condition, earliest;
        if (code_of(jump) != JUMP_INSN || nullck_tested_reg(jump, &condition, &earliest) != regno) continue;
        // The state at the block's end: a dereference in b itself counts.
        if (!fixed_bitset_test(avail_out[i], regno - lo)) continue;
        if (nullck_remove_test(b, jump, condition, earliest)) nullcheck_reg[size_t(i)] = 0;
      }
    }
    std::free(local);
    std::free(killed);
    std::free(avail_in);
    std::free(avail_out);
  }
}

void remove_null_pointer_checks(rtx insns) { eliminate_null_checks(insns); }
