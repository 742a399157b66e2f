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

#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/params.h"
#include "core/vgc.h"
#include "expand/except.h"
#include "expand/function.h"
#include "opt/gcse.h"
#include "regalloc/regclass.h"
#include "rtl/alias.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"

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

void gcse_alloc_hash_table(gcse_hash_table *table, int insn_count, int set_p) {
  int n = set_p ? insn_count / 4 : insn_count / 2;
  if (n < 11) n = 11;
  table->size = unsigned(n) | 1;
  table->table = static_cast<gcse_expr **>(gcse_alloc(table->size * sizeof(gcse_expr *)));
  std::memset(table->table, 0, table->size * sizeof(gcse_expr *));
  table->n_elems = 0;
  table->set_p = set_p;
}

void gcse_free_hash_table(gcse_hash_table *table) {
  std::free(table->table);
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
static gcse_expr *spine_find_or_add(gcse_hash_table *table, unsigned hash, rtx x, int copy) {
  gcse_expr *last = nullptr;
  for (gcse_expr *expr = table->table[hash]; expr; expr = expr->next_same_hash) {
    if (expr_equiv_p(expr->expr, x)) return expr;
    last = expr;
  }
  gcse_expr *expr = gcse_new_expr(copy ? copy_rtx(x) : x);
  expr->bitmap_index = int(table->n_elems++);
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

static bool spine_equal_note_constant_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_VECTOR:
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF:
    case HIGH:
    case CONSTANT_P_RTX:
      return true;
    default:
      return false;
  }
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
  if (note && spine_equal_note_constant_p(note_datum(note))) {
    src = note_datum(note);
    pat = gen_rtx_fmt_ee(SET, VOID, dest, src);
  }
  if (regno < first_pseudo_register) return;
  bool source_ok = spine_equal_note_constant_p(src) ||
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

// While gcse_local_properties runs: per register, the blocks that set it,
// each once, found on first need.  An expression's registers are looked up
// for every expression that reads them; the lists keep that from walking
// (and mapping to blocks) a register's whole definition list each time.
// The lists mark exactly the blocks the walk would mark.
struct spine_block_list {
  int *blocks;
  int count;  // -1: not yet found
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

// Marks the blocks that set register regno, as gcse_transparency does.
static void spine_mark_setting_blocks(unsigned regno, int index, fixed_bitset **vector, int set_p) {
  spine_block_list &list = spine_blocks_setting(regno);
  if (list.count == -2) {
    for (int b = 0; b < basic_block_count; b++) spine_mark_block(vector, b, index, set_p);
    return;
  }
  for (int i = 0; i < list.count; i++) spine_mark_block(vector, list.blocks[i], index, set_p);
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
        if (unsigned(regno) < spine_def_blocks_size) spine_mark_setting_blocks(unsigned(regno), index, vector, set_p);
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
      for (int b = 0; b < basic_block_count; b++) {
        // A call anywhere in the list kills, whatever precedes it.
        if (b >= spine_store_list_count || spine_store_has_call[b]) {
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
    for (unsigned r = 0; r < spine_def_blocks_size; r++) spine_def_blocks[r] = {nullptr, -1};
    spine_def_block_stamp = static_cast<int *>(xmalloc((size_t(n_blocks) + 1) * sizeof(int)));
    for (unsigned b = 0; b <= n_blocks; b++) spine_def_block_stamp[b] = 0;
  }
  for (unsigned i = 0; i < table->size; i++)
    for (gcse_expr *expr = table->table[i]; expr; expr = expr->next_same_hash) {
      int index = expr->bitmap_index;
      if (transparent) gcse_transparency(table, expr->expr, index, transparent, set_p);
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
    for (unsigned r = 0; r < spine_def_blocks_size; r++) std::free(spine_def_blocks[r].blocks);
    std::free(spine_def_blocks);
    std::free(spine_def_block_stamp);
    spine_def_blocks = nullptr;
    spine_def_block_stamp = nullptr;
    spine_def_blocks_size = 0;
  }
}

// ---------------------------------------------------------------------
// The driver.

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
