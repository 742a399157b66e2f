// Operation tables and the expansion of one operation through them:
// binary and unary operations, comparisons with their branches,
// conditional moves and traps, the add and move generators, and the
// conversions between integers and floating point.

#include "expand/optabs.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/calls.h"
#include "expand/expmed.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "regalloc/reload.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "support/xmalloc.h"
#include "tree/fold-const.h"
#include "tree/real.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

// Turns one arithmetic, comparison or conversion request into insns. init_operation_tables must
// run first: it gives each operation a table holding, by mode, a pattern code and a library
// symbol. The expanders then try what the tables offer, broadly the direct pattern, a wider mode,
// word-sized pieces and a library call. Pieces are built in a pushed sequence and emitted as a
// marked block by emit_no_conflict_block or emit_libcall_sequence, while failed attempts are
// mostly undone by deleting insns back to a remembered chain end. A table's address serves as its
// identity, and callers must use the returned rtx, which may differ from the target.
operation_table *operation_tables[OTI_MAX];
operation_table *code_to_operation_table[NUM_RTX_CODE];
// Indexed by destination mode, then source mode, then 1 for unsigned. The two fix tables and the
// float table below put the floating mode first and the integer mode second, whichever way the
// conversion goes.
int32_t extend_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t fix_trunc_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t fix_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t float_code_table[NUM_MACHINE_MODES][NUM_MACHINE_MODES][2];
int32_t store_flag_code_table[NUM_RTX_CODE];
// Null for a condition the machine cannot branch on. comparison_supported_p reads that as
// unsupported, and prepare_cmp_insn then replaces the comparison by a library call before
// emit_cmp_and_jump_insn_1 uses the generator.
branch_generator branch_generator_table[NUM_RTX_CODE];
int32_t cond_move_code_table[NUM_MACHINE_MODES];
int32_t block_move_code_table[NUM_MACHINE_MODES];
int32_t block_clear_code_table[NUM_MACHINE_MODES];
int32_t reload_in_code_table[NUM_MACHINE_MODES];
int32_t reload_out_code_table[NUM_MACHINE_MODES];
// Runs of this array are addressed by arithmetic (3 * f + i for conversions, 7 * row + column for
// float compares), so the order of the entries in the definition file must agree with the mode and
// code lists in the functions that index it.
rtx libcall_symbols[LIBCALL_MAX];
// One shared comparison rtx whose code is overwritten for each trap by make_conditional_trap. It
// is registered as a collector root because nothing else keeps it alive between uses.
rtx conditional_trap_template;
named_pattern_codes named_patterns;
// The lookups go through this pointer and the count below rather than naming the generated table.
// Codes run from 0 up to the count, which starts as CODE_FOR_nothing.
const insn_table_row *expansion_insn_table = insn_pattern_table;
int32_t expansion_insn_count = CODE_FOR_nothing;


// =====================================================================
// The tables.

namespace {
// One row of the operation definitions: the rtx code the table stands for, whether that code leads
// back to the table, and the parts of its library names. An empty stem means that no names are
// made for that class of modes.
struct operation_table_row {
  rtx_code code;
  bool entered;
  const char *int_stem;
  const char *float_stem;
  char digit;
};
// The row number is the OTI index, so this order must follow the enumeration. The assertion below
// catches a difference in length but not two rows that have changed places.
const operation_table_row operation_table_rows[] = {
#define DEF_OPTAB(NAME, CODE, ENTERED, INT_STEM, FLOAT_STEM, DIGIT) {CODE, ENTERED != 0, INT_STEM, FLOAT_STEM, DIGIT},
#include "expand/optabs.def"
#undef DEF_OPTAB
};
static_assert(sizeof operation_table_rows / sizeof operation_table_rows[0] == OTI_MAX);

// Indexed by the LIBCALL enumeration. A null name is allowed and leaves a null symbol in
// libcall_symbols.
const char *const libcall_names[] = {
#define DEF_LIBCALL(ENUM, NAME) NAME,
#include "expand/libcalls.def"
#undef DEF_LIBCALL
};
static_assert(sizeof libcall_names / sizeof libcall_names[0] == LIBCALL_MAX);
}  // namespace

// The record comes from the host heap, outside the collected heap, so the symbols it points to
// survive a collection only through mark_operation_tables. Entries start with no pattern and no
// routine.
operation_table *new_operation_table() {
  operation_table *table = static_cast<operation_table *>(xmalloc(sizeof(operation_table)));
  table->code = UNKNOWN;
  for (operation_table_entry &e : table->by_mode) e = {CODE_FOR_nothing, nullptr};
  return table;
}

// Builds a name from two underscores, the stem, the mode name in lower case and the digit: stem
// "add", mode SI and digit '3' give "__addsi3". The modes between first_mode and last_mode must be
// consecutive in the enumeration, as the loop simply counts through them.
void init_libcall_names(operation_table *table, machine_mode first_mode, machine_mode last_mode, const char *stem,
                        char digit) {
  for (int m = first_mode; m <= last_mode; m++) {
    std::string name = std::string("__") + stem;
    // Shifts each letter by the distance from 'A' to 'a', which is right for mode names made of
    // capital letters alone.
    for (const char *p = mode_name(machine_mode(m)); *p; p++) name += char(*p - 'A' + 'a');
    name += digit;
    // The symbol keeps a pointer to its text, so the name is copied into the string pool before
    // the local string goes away.
    const char *text = pool_copy_string(name.c_str(), int(name.size()));
    table->by_mode[m].libcall_symbol = gen_rtx_fmt_s(SYMBOL_REF, SI, text);
  }
}

void init_integer_libcalls(operation_table *table, const char *stem, char digit) {
  init_libcall_names(table, SI, TI, stem, digit);
}

void init_float_libcalls(operation_table *table, const char *stem, char digit) {
  init_libcall_names(table, SF, TF, stem, digit);
}

// Declares the routine as an external, public, compiler-made function returning int and lets
// make_decl_rtl choose its assembler symbol. The answer is the address inside the resulting MEM,
// or null when the declaration got no such home.
rtx init_one_libcall(const char *name) {
  tree decl = build_decl_node(FUNCTION_DECL, identifier_from_string(name), function_type_returning(std_int_type, nullptr));
  as_decl(decl)->external_flag = 1;
  decl->public_flag = 1;
  as_decl(decl)->artificial_flag = 1;
  if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
  rtx rtl = decl_rtl(decl);
  return rtl && code_of(rtl) == MEM ? mem_address(rtl) : nullptr;
}

// The collector's callback for one element of operation_tables. The element is the address of a
// table pointer, hence the double indirection. Symbols already marked are skipped.
void mark_operation_tables(void *element) {
  operation_table *table = *static_cast<operation_table **>(element);
  if (!table) return;
  for (const operation_table_entry &e : table->by_mode)
    if (e.libcall_symbol && !gc_is_marked(e.libcall_symbol)) gc_mark_rtx_node(e.libcall_symbol);
}

// The order matters: every slot is first cleared to "no pattern", then init_generated_optabs fills
// in what the machine has, then the library names are set. The function can run again: the tables
// keep their addresses, so comparisons such as table == add_ops stay valid, and the roots are
// registered once.
void init_operation_tables() {
  for (int i = 0; i < NUM_MACHINE_MODES; i++) {
    for (int j = 0; j < NUM_MACHINE_MODES; j++)
      for (int u = 0; u < 2; u++)
        extend_code_table[i][j][u] = fix_trunc_code_table[i][j][u] = fix_code_table[i][j][u] =
            float_code_table[i][j][u] = CODE_FOR_nothing;
    cond_move_code_table[i] = CODE_FOR_nothing;
  }
  for (int c = 0; c < NUM_RTX_CODE; c++) {
    store_flag_code_table[c] = CODE_FOR_nothing;
    code_to_operation_table[c] = nullptr;
    branch_generator_table[c] = nullptr;
  }

  // Guards the root registration at the end, so that a second initialisation does not register the
  // same addresses twice.
  static bool roots_registered = false;
  for (int i = 0; i < OTI_MAX; i++) {
    // The records are made once and live for the whole run.
    if (!operation_tables[i]) operation_tables[i] = new_operation_table();
    operation_table *table = operation_tables[i];
    // Needed when the table was kept from an earlier run: without it, patterns and symbols of that
    // run would show through wherever the new set-up fills in nothing.
    for (operation_table_entry &e : table->by_mode) e = {CODE_FOR_nothing, nullptr};
    table->code = operation_table_rows[i].code;
    // Several tables can share one rtx code (a trapping and a plain addition, say). The entered
    // flag picks the table that the code alone leads to in expand_simple_binop and
    // expand_simple_unop.
    if (operation_table_rows[i].entered) code_to_operation_table[table->code] = table;
  }
  for (int i = 0; i < NUM_MACHINE_MODES; i++)
    block_move_code_table[i] = block_clear_code_table[i] = reload_in_code_table[i] = reload_out_code_table[i] =
        CODE_FOR_nothing;

  // Must come after the loops that reset the tables, which would otherwise wipe the generated
  // entries.
  init_generated_optabs();
  // Each lookup is a linear scan of the insn table, so these codes are found once here and kept. A
  // name the machine lacks yields CODE_FOR_nothing. The order of this list must match the fields
  // of named_pattern_codes.
  named_patterns = {insn_code_by_name("allocate_stack"), insn_code_by_name("trap"),
                    insn_code_by_name("conditional_trap"), insn_code_by_name("indirect_jump"),
                    insn_code_by_name("cmpstrsi"),     insn_code_by_name("truncdfsf2"),
                    insn_code_by_name("truncxfsf2"),   insn_code_by_name("trunctfsf2"),
                    insn_code_by_name("truncxfdf2"),   insn_code_by_name("trunctfdf2"),
                    insn_code_by_name("tablejump"),    insn_code_by_name("insv"),
                    insn_code_by_name("extv"),         insn_code_by_name("extzv")};

  for (int i = 0; i < OTI_MAX; i++) {
    const operation_table_row &row = operation_table_rows[i];
    // An empty stem means the operation has no library routine for that class of modes, and its
    // symbols stay null.
    if (*row.int_stem) init_integer_libcalls(operation_tables[i], row.int_stem, row.digit);
    if (*row.float_stem) init_float_libcalls(operation_tables[i], row.float_stem, row.digit);
  }
  // These two routines do not follow the naming scheme, so their symbols are set after the loop
  // and replace whatever the stems produced for these modes.
  abs_ops->by_mode[DC].libcall_symbol = init_one_libcall("cabs");
  ffs_ops->by_mode[mode_of_bit_size(32, MODE_INT, 0)].libcall_symbol = init_one_libcall("ffs");
  for (int i = 0; i < LIBCALL_MAX; i++) libcall_symbols[i] = libcall_names[i] ? init_one_libcall(libcall_names[i]) : nullptr;

  // Created anew on each run with empty operands. The EQ code is a placeholder that
  // make_conditional_trap overwrites.
  conditional_trap_template = gen_rtx_fmt_ee(EQ, VOID, nullptr, nullptr);
  if (!roots_registered) {
    roots_registered = true;
    gc_register_rtx_root(&conditional_trap_template, 1);
    gc_register_root(operation_tables, OTI_MAX, sizeof(operation_table *), mark_operation_tables);
    gc_register_rtx_root(libcall_symbols, LIBCALL_MAX);
  }
}

// Accepts any integer: a code outside the rtx range, or one without an entered table, answers 0
// instead of reading past the array.
int code_has_pattern_for_mode(int code, machine_mode mode) {
  operation_table *table = code >= 0 && code < NUM_RTX_CODE ? code_to_operation_table[code] : nullptr;
  return table && has_pattern(table, mode) ? 1 : 0;
}

int32_t extend_insn_code(machine_mode to_mode, machine_mode from_mode, int unsigned_p) {
  return extend_code_table[to_mode][from_mode][unsigned_p ? 1 : 0];
}

// Does not check that the pattern exists or that the operands fit its predicates; the caller must
// have done both.
rtx make_extend_insn(rtx target, rtx source, machine_mode to_mode, machine_mode from_mode, int unsigned_p) {
  return generate_pattern(extend_insn_code(to_mode, from_mode, unsigned_p), target, source);
}

// Prefers a pattern that truncates by itself. Failing that, it offers the plain fix pattern,
// usable when ftrunc_ops can first round the value toward zero, and sets *must_truncate to say so.
// The code in that second case may still be CODE_FOR_nothing, so callers test the code before
// acting on the flag.
int32_t fix_insn_code(machine_mode int_mode, machine_mode float_mode, int unsigned_p, int *must_truncate) {
  int u = unsigned_p ? 1 : 0;
  *must_truncate = 0;
  if (fix_trunc_code_table[float_mode][int_mode][u] != CODE_FOR_nothing) return fix_trunc_code_table[float_mode][int_mode][u];
  if (has_pattern(ftrunc_ops, float_mode)) {
    *must_truncate = 1;
    return fix_code_table[float_mode][int_mode][u];
  }
  return CODE_FOR_nothing;
}

int32_t float_insn_code(machine_mode float_mode, machine_mode int_mode, int unsigned_p) {
  return float_code_table[float_mode][int_mode][unsigned_p ? 1 : 0];
}

// CODE_FOR_nothing doubles as the "not found" answer, so its own row is never matched, and neither
// are rows without a name.
int32_t insn_code_by_name(const char *name) {
  for (int32_t code = 0; code < expansion_insn_count; code++) {
    const char *row_name = expansion_insn_table[code].name;
    if (code != CODE_FOR_nothing && row_name && std::strcmp(row_name, name) == 0) return code;
  }
  return CODE_FOR_nothing;
}

// A missing predicate accepts anything. The predicate also receives the operand's mode, so a
// register of the wrong mode can be refused here.
int insn_operand_ok(int32_t code, int k, rtx x) {
  const operand_table_row &row = expansion_insn_table[code].operand_rows[k];
  return !row.predicate || row.predicate(x, machine_mode(row.operand_mode));
}

machine_mode insn_operand_mode(int32_t code, int k) {
  return machine_mode(expansion_insn_table[code].operand_rows[k].operand_mode);
}

// =====================================================================
// Helpers shared by the expanders.

// The next method for the pieces of an open-coded sequence.
static int piece_method(int method) {
  // An open-coded sequence should not be made of library calls. With METHOD_ANY a piece that has
  // no insn must fail, so that the expander drops the sequence and goes on to the routine for the
  // whole operation. The stricter methods pass through unchanged.
  return method == METHOD_ANY || method == METHOD_PATTERN_OR_LIBCALL ? METHOD_NO_LIBCALL : method;
}

static bool widening_method_p(int method) {
  // METHOD_PATTERN_ONLY and METHOD_PATTERN_OR_LIBCALL stay in the given mode. The search loops
  // rely on this when they call back with one of the two: a probe of one wider mode does not start
  // a search of its own.
  return method == METHOD_NO_LIBCALL || method == METHOD_ANY || method == METHOD_WIDER_ONLY;
}

static bool widenable_class_p(mode_class cls) {
  // Complex integers and condition codes are not widened; for them the wider-mode helpers give up
  // at once.
  return cls == MODE_INT || cls == MODE_FLOAT || cls == MODE_COMPLEX_FLOAT;
}

static bool shift_code_p(int code) {
  return code == ASHIFT || code == ROTATE || code == ASHIFTRT || code == LSHIFTRT || code == ROTATERT;
}

static rtx word_of(rtx x, int i, machine_mode mode) { return operand_subword(x, i, true, mode); }

// Queue protection and -fforce-mem loads of the inputs.
static void prepare_inputs(rtx *op0, rtx *op1) {
  *op0 = queue_protected_rtx(*op0, 0);
  // op1 is null for unary operations. The queue is resolved before the load, since a pending
  // increment must be settled before the operand is copied.
  if (op1) *op1 = queue_protected_rtx(*op1, 0);
  if (flag_force_mem) {
    *op0 = load_mem_into_reg(*op0);
    if (op1) *op1 = load_mem_into_reg(*op1);
  }
}

// For a later CSE pass, an expensive constant input lives in a register.
static rtx expensive_constant_in_reg(rtx x, machine_mode mode, int code) {
  // Constants costing more than 4 are worth sharing, and a later pass can only share them once
  // they sit in a pseudo. Cheap ones stay in place, where a pattern may take them as immediates.
  if (keep_subexpressions_p() && constant_p(x) && rtx_cost_estimate(x, code) > 4) return put_value_in_reg(mode, x);
  return x;
}

static void add_note(rtx insn, reg_note_kind kind, rtx datum) {
  // Notes form a list whose links carry the note kind in their mode field. The new link goes to
  // the front and the old list hangs behind it.
  insn_reg_notes(insn) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(kind), datum, insn_reg_notes(insn));
}

static void add_insn_note(rtx insn, reg_note_kind kind, rtx other) {
  insn_reg_notes(insn) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(kind), other, insn_reg_notes(insn));
}

// Insns about to be regrouped may still carry the marks of an inner block. Those marks point at
// partner insns, so they would be wrong once the insns are moved apart or wrapped in a new block.
static void remove_block_notes(rtx insn) {
  if (rtx note = lookup_reg_note(insn, REG_LIBCALL, nullptr)) remove_note(insn, note);
  if (rtx note = lookup_reg_note(insn, REG_RETVAL, nullptr)) remove_note(insn, note);
}

// Takes insn out of the detached chain whose head is *head.
static void unlink_from_chain(rtx insn, rtx *head) {
  // Only the neighbours are relinked. The insn's own links still hold their old values, so callers
  // fetch the next insn before appending this one elsewhere.
  rtx prev = insn_prev(insn), next = insn_next(insn);
  if (prev)
    insn_next(prev) = next;
  else
    *head = next;
  if (next) insn_prev(next) = prev;
}

static void emit_chain(rtx insns) {
  for (rtx insn = insns, next; insn; insn = next) {
    // append_insn rewrites the links of the insn, so its successor must be read first.
    next = insn_next(insn);
    append_insn(insn);
  }
}

// Marks the insns after prev through last as one block with a known value.
static void wrap_block(rtx prev, rtx last) {
  // A null prev means that the chain was empty before the block, so the block starts at the first
  // insn of the chain. The two notes point at each other: the first insn names the last and the
  // last names the first.
  rtx first = prev ? insn_next(prev) : chain_first_insn();
  add_insn_note(first, REG_LIBCALL, last);
  add_insn_note(last, REG_RETVAL, first);
}

// The value of a two-operand code (one operand for unary codes), or null
// for the tables without a code.
static rtx equivalent_value(int code, machine_mode mode, rtx op0, rtx op1, bool copy) {
  // A null answer means that no note can be written. Callers pass it on as the block's value, and
  // the block is then marked without a REG_EQUAL note.
  if (code == UNKNOWN) return nullptr;
  // Copies are needed where the operands also appear in emitted insns, because most rtx must not
  // be shared between an insn and a note.
  if (copy) {
    op0 = copy_rtx(op0);
    if (op1) op1 = copy_rtx(op1);
  }
  if (rtx_class(rtx_code(code)) == '1') return gen_rtx_fmt_e(rtx_code(code), mode, op0);
  return gen_rtx_fmt_ee(rtx_code(code), mode, op0, op1);
}

// Emits a sequence that builds target piece by piece as one block, telling the register allocator
// through REG_NO_CONFLICT notes that the inputs may share the target's register. A target that is
// not a register, a call during reload, or a sequence containing a jump, a call or an inner
// library block is emitted without any marks. The answer is the last insn.
rtx emit_no_conflict_block(rtx insns, rtx target, rtx op0, rtx op1, rtx value) {
  if (code_of(target) != REG || reload_running) return emit_insns(insns);
  for (rtx insn = insns; insn; insn = insn_next(insn))
    if (code_of(insn) != INSN || lookup_reg_note(insn, REG_LIBCALL, nullptr)) return emit_insns(insns);

  // Insns that set no word of the target come first, outside the block.
  for (rtx insn = insns, next; insn; insn = next) {
    next = insn_next(insn);
    remove_block_notes(insn);
    rtx pattern = insn_pattern(insn), set = nullptr;
    // USE and CLOBBER keep their operand in slot 0 just as SET keeps its destination there, so the
    // overlap test below can treat the three alike.
    if (code_of(pattern) == SET || code_of(pattern) == USE || code_of(pattern) == CLOBBER) {
      set = pattern;
    } else if (code_of(pattern) == PARALLEL) {
      for (int i = 0; i < rtx_vec_len(pattern, 0) && !set; i++)
        if (code_of(rtx_vec_elt(pattern, 0, i)) == SET) set = rtx_vec_elt(pattern, 0, i);
    }
    if (!set) report_internal_abort("optabs.c", 2693, "emit_no_conflict_block");
    // An insn that only prepares an input, such as a load into a pseudo, can leave the block.
    // Inside it would lengthen the block and receive no-conflict notes that serve no purpose.
    if (!reg_overlap_mentioned_p(target, rtx_op(set, 0))) {
      unlink_from_chain(insn, &insns);
      append_insn(insn);
    }
  }

  rtx prev = chain_last_insn();
  // The words are stored one at a time, and without this clobber the first partial store would
  // seem to keep the rest of the old value, making target live from before the block. When target
  // is also an input its old value is needed, so it is not clobbered.
  if (target != op0 && target != op1) emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, target));
  for (rtx insn = insns, next; insn; insn = next) {
    next = insn_next(insn);
    append_insn(insn);
    if (op1 && code_of(op1) == REG) add_note(insn, REG_NO_CONFLICT, op1);
    if (op0 && code_of(op0) == REG) add_note(insn, REG_NO_CONFLICT, op0);
  }
  rtx last;
  // The move of target to itself changes nothing at run time. It is an insn that sets the whole
  // value, so the REG_EQUAL note has a place where it describes all words at once.
  if (has_pattern(move_ops, mode_of(target))) {
    last = emit_move_insn(target, target);
    if (value) set_unique_reg_note(last, REG_EQUAL, value);
  } else {
    // Without a move in this mode the last insn sets just one piece. A REG_EQUAL note left there
    // would be read as the value of the whole block, so it is removed.
    last = chain_last_insn();
    if (rtx note = lookup_reg_note(last, REG_EQUAL, nullptr)) remove_note(last, note);
  }
  wrap_block(prev, last);
  return last;
}

namespace {

// Whether x moves the stack pointer: a store into it or an automatic
// increment of it.
bool moves_stack_pointer_p(rtx x) {
  if (!x) return false;
  rtx_code code = code_of(x);
  // The automatic increments tested next have the changed register in operand 0. Everything else
  // is searched recursively, so a push hidden inside a PARALLEL or a memory address is found too.
  if (code == SET && set_dest(x) == stack_pointer_reg) return true;
  if ((code == PRE_DEC || code == PRE_INC || code == POST_DEC || code == POST_INC || code == PRE_MODIFY ||
       code == POST_MODIFY) &&
      rtx_op(x, 0) == stack_pointer_reg)
    return true;
  const char *format = rtx_format(code);
  for (int i = rtx_length(code) - 1; i >= 0; i--) {
    if (format[i] == 'e') {
      if (moves_stack_pointer_p(rtx_op(x, i))) return true;
    } else if (format[i] == 'E' && rtx_vec(x, i)) {
      for (int j = rtx_vec_len(x, i) - 1; j >= 0; j--)
        if (moves_stack_pointer_p(rtx_vec_elt(x, i, j))) return true;
    }
  }
  return false;
}

// Whether x reads an address that follows the stack pointer (the
// outgoing argument area and the dynamic area lie at fixed distances from
// it) while an insn from `from` up to `to` moves it.
bool stack_address_changed_between_p(rtx x, rtx from, rtx to) {
  // The cheap test comes first: an expression that mentions neither the stack pointer nor one of
  // the two virtual registers tied to it cannot be affected, and the insns need not be scanned.
  if (!reg_overlap_mentioned_p(stack_pointer_reg, x) && !rtx_mentioned_in_p(virtual_outgoing_args_reg, x) &&
      !rtx_mentioned_in_p(virtual_stack_dynamic_reg, x))
    return false;
  // A call counts as a change whatever its pattern says. The scan includes `from` and stops before
  // `to`.
  for (rtx insn = from; insn && insn != to; insn = insn_next(insn))
    if (code_of(insn) == CALL_INSN || (insn_p(insn) && moves_stack_pointer_p(insn_pattern(insn)))) return true;
  return false;
}

}  // namespace

// Emits the insns of a library call so that they end in target, with `value` noted as what was
// computed. Later passes can then treat the call as one operation with a known result: reuse it,
// or delete it whole. The insns must be a detached chain, taken from a sequence the caller has
// closed.
void emit_libcall_sequence(rtx insns, rtx target, rtx result, rtx value) {
  rtx final_dest = target;
  // The block must end in a fresh pseudo. A user variable may be set elsewhere or be looked at in
  // between, so it receives the result by a separate move after the block.
  if (code_of(target) != REG || reg_user_var_p(target)) target = gen_reg_rtx(mode_of(target));
  bool may_trap = flag_non_call_exceptions && value && may_trap_p(value);
  for (rtx insn = insns; insn; insn = insn_next(insn)) {
    if (code_of(insn) != CALL_INSN) continue;
    rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
    // When the operation itself can trap and such traps are exceptions, a note of zero or less,
    // which marks a call as not throwing, would be false and is removed. In all other cases the
    // call is marked with -1.
    if (may_trap) {
      if (note && int_value(note_datum(note)) <= 0) remove_note(insn, note);
    } else if (note) {
      note_datum(note) = int_rtx(-1);
    } else {
      add_note(insn, REG_EH_REGION, int_rtx(-1));
    }
  }

  // Insns that set pseudos independently of the rest go first.
  for (rtx insn = insns, next; insn; insn = next) {
    next = insn_next(insn);
    remove_block_notes(insn);
    rtx set = insn_single_set(insn);
    // Only sets of pseudos can be hoisted. Sets of hard registers load the call's arguments and
    // must stay next to the call.
    if (!set || code_of(set_dest(set)) != REG || reg_number(set_dest(set)) < first_pseudo_register) continue;
    // Moving an insn to the front passes it over the head of the chain and all that lies between,
    // so its result must not be used there and its source must not change there. The head is
    // tested on its own because the "between" tests leave out both ends. The stack test catches
    // sources addressed relative to a stack pointer that an argument push moves.
    bool independent = insn == insns ||
                       ((!insn_p(insns) || !rtx_mentioned_in_p(set_dest(set), insn_pattern(insns))) &&
                        !reg_used_between_p(set_dest(set), insns, insn) && !rtx_changed_by_insn_p(set_src(set), insns) &&
                        !rtx_changed_between_p(set_src(set), insns, insn) &&
                        !stack_address_changed_between_p(set_src(set), insns, insn));
    if (independent) {
      // When the head itself is taken out, the unlinking advances insns, so the following insn is
      // judged against the new head.
      unlink_from_chain(insn, &insns);
      append_insn(insn);
    }
  }

  rtx prev = chain_last_insn();
  emit_chain(insns);
  rtx last = emit_move_insn(target, result);
  if (has_pattern(move_ops, mode_of(target))) {
    // The value is copied because its operands are still in use in the insns just emitted.
    if (value) set_unique_reg_note(last, REG_EQUAL, copy_rtx(value));
  } else if (rtx note = lookup_reg_note(last, REG_EQUAL, nullptr)) {
    remove_note(last, note);
  }
  if (final_dest != target) emit_move_insn(final_dest, target);
  // The marks invite later passes to remove or reuse the whole block. A call whose trap must be
  // seen is therefore emitted without them.
  if (!may_trap) wrap_block(prev, last);
}

// Answers 0 only when the note would be wrong and the caller should retry with another target. The
// answer 1 covers both a note attached and a pattern for which none is wanted, such as a single
// insn or a last insn that sets something else.
int attach_equal_note(rtx insns, rtx target, rtx_code code, rtx op0, rtx op1) {
  char cls = rtx_class(code);
  if (cls != '1' && cls != '2' && cls != 'c' && cls != '<') return 1;
  if (code_of(insns) != SEQUENCE || rtx_vec_len(insns, 0) == 0) return 1;
  int n = rtx_vec_len(insns, 0);
  rtx last = rtx_vec_elt(insns, 0, n - 1);
  rtx set = insn_single_set(last);
  if (!set || code_of(target) == ZERO_EXTRACT) return 1;
  rtx dest = set_dest(set);
  if (!rtx_equal_p(dest, target) &&
      !(code_of(dest) == STRICT_LOW_PART && rtx_equal_p(subreg_inner(rtx_op(dest, 0)), target)))
    return 1;
  // The note states the value in terms of the operands as they were before the sequence. With x =
  // x + y and an insn before the last that already writes x, the x in the note would mean the
  // half-finished value.
  if (reg_overlap_mentioned_p(target, op0) || (op1 && reg_overlap_mentioned_p(target, op1)))
    for (int i = n - 2; i >= 0; i--)
      if (insn_sets_reg_p(target, rtx_vec_elt(insns, 0, i))) return 0;
  set_unique_reg_note(last, REG_EQUAL, equivalent_value(code, mode_of(target), op0, op1, true));
  return 1;
}

rtx widen_operand_to(rtx op, machine_mode wide_mode, machine_mode old_mode, int unsigned_p, int no_extend) {
  // A constant has no mode of its own and already stands for its value in any width, so it needs
  // no widening when the high bits do not matter.
  if (no_extend && mode_of(op) == VOID) return op;
  // The flags on a SUBREG can say that its inner register already holds the value extended with a
  // given signedness. When that agrees with unsigned_p, a conversion can use the extension already
  // there even though none was demanded.
  if (!no_extend || (code_of(op) == SUBREG && in_struct_flag(op) && (unchanging_flag(op) ? 1 : 0) == unsigned_p))
    return convert_rtx_between_modes(wide_mode, old_mode, op, unsigned_p);
  // The high bits are left undefined on purpose. Up to a word, a wider SUBREG of the register
  // expresses that. Beyond a word, a new register is clobbered and only its low part is set, so no
  // insn is spent on the high part.
  if (mode_size(wide_mode) <= 4) return gen_rtx_SUBREG(wide_mode, put_value_in_reg(mode_of(op), op), 0);
  rtx result = gen_reg_rtx(wide_mode);
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, result));
  emit_move_insn(gen_lowpart(mode_of(op), result), op);
  return result;
}

// The mode of the parts of a complex mode.
static machine_mode complex_part_mode(machine_mode mode, const char *function) {
  // The unit size is in bytes, hence the factor 8: a complex mode with 4-byte parts needs a 32-bit
  // part mode. The class is chosen from the complex class, so integer and floating parts of equal
  // size are not confused.
  mode_class part_class = mode_class_of(mode) == MODE_COMPLEX_INT ? MODE_INT : MODE_FLOAT;
  machine_mode part = mode_of_bit_size(mode_unit_size(mode) * 8, part_class, 0);
  if (part == BLK) report_internal_abort("optabs.c", 1380, function);
  return part;
}

// Moves value into place unless it is there; false when value is null.
static bool settle(rtx place, rtx value) {
  // Passing the null on lets callers chain an expansion and its store in one test.
  if (!value) return false;
  if (value != place) emit_move_insn(place, value);
  return true;
}

// Emits a library call of the routine with the operands and wraps it as a
// block computing value; the result, or null when no call was made.
static rtx emit_operation_libcall(rtx routine, machine_mode mode, rtx value, int nargs, rtx op0, machine_mode mode0,
                                  rtx op1, machine_mode mode1) {
  // The call is built in its own sequence so that emit_libcall_sequence receives it detached and
  // can reorder and mark it. If no result comes back, the sequence is dropped and the caller's
  // chain is unchanged.
  push_insn_sequence();
  rtx result = nargs == 1
                   ? emit_libcall_with_value(routine, nullptr, libcall_const, mode, 1, op0, int(mode0))
                   : emit_libcall_with_value(routine, nullptr, libcall_const, mode, 2, op0, int(mode0), op1, int(mode1));
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  if (!result) return nullptr;
  rtx target = gen_reg_rtx(mode);
  emit_libcall_sequence(insns, target, result, value);
  return target;
}

// =====================================================================
// Binary operations.

static bool commutative_table_p(operation_table *table) {
  // The widening and high-part multiplies are commutative too, but their tables are recognised by
  // address because their rtx code does not show it.
  return rtx_class(rtx_code(table->code)) == 'c' || table == mul_wide_ops || table == umul_wide_ops ||
         table == mul_high_ops || table == umul_high_ops;
}

// The operands are widened without extension where the narrow result
// does not depend on the high bits.
static bool narrow_result_table_p(operation_table *table, mode_class cls) {
  // The low bits of these results depend only on the low bits of the inputs: 0xABCD0003 +
  // 0x12340004 ends in 0x0007 whatever the upper halves hold. Right shifts and divisions bring
  // high bits down and are therefore left out.
  return cls == MODE_INT && (table == ior_ops || table == and_ops || table == xor_ops || table == add_ops ||
                             table == sub_ops || table == mul_ops || table == ashl_ops);
}

// A result computed in a wider mode brought back to mode: the low part of
// an integer, else a conversion into target (made when null).
static rtx narrowed_result(rtx temp, machine_mode mode, bool integer, rtx target) {
  // For integers the low part of temp is the answer and target is ignored, so the caller has to
  // look at the returned rtx to find the value.
  if (integer) return gen_lowpart(mode, temp);
  if (!target) target = gen_reg_rtx(mode);
  convert_move(target, temp, 0);
  return target;
}

// The operation in a wider mode: each wider mode that the test accepts is
// tried with the method given; the result comes back in mode.
template <typename Accept>
static rtx binop_in_wider_mode(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target,
                               int unsigned_p, int wide_method, Accept accept) {
  mode_class cls = mode_class_of(mode);
  if (!widenable_class_p(cls)) return nullptr;
  rtx last = chain_last_insn();
  // The count of a left shift still needs a true extension although the shifted value does not,
  // because garbage in its high bits would change the count. That is why ashl_ops is singled out
  // for the second operand.
  bool no_extend = narrow_result_table_p(table, cls);
  for (machine_mode wider = mode_wider(mode); wider != VOID; wider = mode_wider(wider)) {
    if (!accept(wider)) continue;
    rtx xop0 = widen_operand_to(op0, wider, mode, unsigned_p, no_extend);
    rtx xop1 = widen_operand_to(op1, wider, mode, unsigned_p, no_extend && table != ashl_ops);
    if (rtx temp = expand_binop(wider, table, xop0, xop1, nullptr, unsigned_p, wide_method))
      return narrowed_result(temp, mode, cls == MODE_INT, target);
    // Also discards the widened operands, so each wider mode starts from the same chain.
    delete_insns_since(last);
  }
  return nullptr;
}

// Emits a generated pattern computing temp: a SEQUENCE must take the
// equivalence note, or retry is set and nothing stays emitted.  Null
// when the generator declined.
static rtx emit_operation_pattern(rtx pattern, rtx last, rtx temp, int code, rtx op0, rtx op1, bool *retry) {
  if (pattern) {
    // A pattern that is a single insn needs no note. A sequence that cannot take one is thrown
    // away and retry is set, which makes the caller ask again without a target.
    if (code_of(pattern) == SEQUENCE && !attach_equal_note(pattern, temp, rtx_code(code), op0, op1)) {
      delete_insns_since(last);
      *retry = true;
      return nullptr;
    }
    emit_insn(pattern);
    return temp;
  }
  delete_insns_since(last);
  return nullptr;
}

// The direct pattern of the table in the mode.
static rtx binop_by_pattern(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p,
                            bool commutative, bool *retry) {
  int32_t icode = pattern_code(table, mode);
  rtx last = chain_last_insn();
  machine_mode mode0 = insn_operand_mode(icode, 1), mode1 = insn_operand_mode(icode, 2);
  rtx temp = target ? target : gen_reg_rtx(mode);
  rtx xop0 = op0, xop1 = op1;
  // The operands are swapped when each has exactly the mode the pattern wants for the other, which
  // happens with patterns that take operands of two different modes.
  if (commutative && mode_of(op0) != mode0 && mode_of(op1) != mode1 && mode_of(op0) == mode1 &&
      mode_of(op1) == mode0)
    std::swap(xop0, xop1);
  // A constant carries no mode, so one must be supposed before converting it: the mode of the
  // operation, or the pattern's operand mode if that is wider.
  auto wider_of = [mode](machine_mode operand_mode) {
    return mode_bitsize(operand_mode) > mode_bitsize(mode) ? operand_mode : mode;
  };
  if (mode0 != VOID && mode_of(xop0) != mode0)
    xop0 = convert_rtx_between_modes(mode0, mode_of(xop0) != VOID ? mode_of(xop0) : wider_of(mode0), xop0, unsigned_p);
  if (mode1 != VOID && mode_of(xop1) != mode1) {
    // A constant shift count is a word: one too wide for the count's
    // operand mode is truncated to it.  The shift instructions use the
    // count modulo 32 (the double-word splits modulo 64), both divisors
    // of 256, so a byte count keeps the count the hardware would use.
    machine_mode old = mode_of(xop1) != VOID                ? mode_of(xop1)
                       : !shift_code_p(table->code)         ? wider_of(mode1)
                       : mode_bitsize(mode1) < 32           ? word_mode
                                                            : mode1;
    xop1 = convert_rtx_between_modes(mode1, old, xop1, unsigned_p);
  }
  if (mode0 != VOID && !insn_operand_ok(icode, 1, xop0)) xop0 = copy_to_mode_reg(mode0, xop0);
  if (mode1 != VOID && !insn_operand_ok(icode, 2, xop1)) xop1 = copy_to_mode_reg(mode1, xop1);
  // A target the pattern refuses, memory for example, is replaced by a new pseudo. The caller then
  // gets the pseudo and moves it where it is needed.
  if (!insn_operand_ok(icode, 0, temp)) temp = gen_reg_rtx(mode);
  return emit_operation_pattern(generate_pattern(icode, temp, xop0, xop1), last, temp, table->code, xop0, xop1, retry);
}

// and, ior, xor of a multi-word value one word at a time.
static rtx binop_by_words(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p,
                          int method) {
  // A target distinct from both inputs lets emit_no_conflict_block clobber it before the first
  // word is stored.
  if (!target || target == op0 || target == op1) target = gen_reg_rtx(mode);
  int words = int(mode_bitsize(mode) / 32);
  push_insn_sequence();
  int i;
  for (i = 0; i < words; i++) {
    rtx target_piece = word_of(target, i, mode);
    rtx x = expand_binop(word_mode, table, operand_subword_force(op0, i, mode), operand_subword_force(op1, i, mode),
                         target_piece, unsigned_p, piece_method(method));
    // One failed word abandons the operation. Everything so far lies in the pushed sequence, which
    // is dropped below because i has not reached words.
    if (!settle(target_piece, x)) break;
  }
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  if (i != words) return nullptr;
  emit_no_conflict_block(insns, target, op0, op1, equivalent_value(table->code, mode, op0, op1, true));
  return target;
}

namespace {
// The words of a double-word shift or rotate by a constant: the word
// shifted out of and the word shifted into, of the input and the target.
// A left shift moves bits out of word 0 into word 1.
struct shift_words {
  // The target in use, which may be a new pseudo instead of the one the caller passed. The word
  // fields are pieces of it and of the input.
  rtx target;
  rtx outof_target, into_target, outof_input, into_input;
  int32_t count;
  bool left;
};
}  // namespace

// Opens the sequence of the shift; the target is a new pseudo unless a
// distinct one was given.
static shift_words open_double_word_shift(machine_mode mode, bool left, rtx op0, rtx op1, rtx target) {
  // The first target word is stored while input words are still to be read, so the target must not
  // be one of the operands.
  if (!target || target == op0 || target == op1) target = gen_reg_rtx(mode);
  push_insn_sequence();
  // Word 0 is the low word. A left shift moves bits out of it into word 1, and a right shift goes
  // the other way, so both directions share the same code.
  int outof_word = left ? 0 : 1;
  return {target,
          word_of(target, outof_word, mode),
          word_of(target, 1 - outof_word, mode),
          operand_subword_force(op0, outof_word, mode),
          operand_subword_force(op0, 1 - outof_word, mode),
          int_value(op1),
          left};
}

// A double-word shift by a constant.
static rtx double_word_shift(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p,
                             int method) {
  int next = piece_method(method);
  shift_words w = open_double_word_shift(mode, table == ashl_ops, op0, op1, target);
  target = w.target;
  rtx inter;
  // With 32 or more, one input word supplies all surviving bits. A left shift by 40 makes the high
  // word the low word shifted by 8 and the low word zero.
  if (w.count >= 32) {
    inter = expand_binop(word_mode, table, w.outof_input, int_rtx(w.count - 32), w.into_target, unsigned_p, next);
    if (settle(w.into_target, inter)) {
      // The word shifted out of is the sign for an arithmetic right shift.
      inter = table != ashr_ops
                  ? const_int_0
                  : expand_binop(word_mode, table, w.outof_input, int_rtx(31), w.outof_target, unsigned_p, next);
      settle(w.outof_target, inter);
    }
  } else {
    // The bits that cross between the words are found by shifting the other way. For
    // 0x00000001_80000000 shifted left by 4, the carries are 0x80000000 >> 28 = 8, the high word
    // becomes 0x10 | 8 = 0x18 and the low word 0.
    operation_table *reverse_shift = w.left ? lshr_ops : ashl_ops;
    // The word shifted into takes zeros at the end where the carries arrive, so a logical shift is
    // used there even for an arithmetic right shift. The sign is handled by the other word, which
    // uses the table itself.
    operation_table *unsigned_shift = w.left ? ashl_ops : lshr_ops;
    rtx carries =
        expand_binop(word_mode, reverse_shift, w.outof_input, int_rtx(32 - w.count), nullptr, unsigned_p, next);
    inter = carries ? expand_binop(word_mode, unsigned_shift, w.into_input, op1, nullptr, unsigned_p, next) : nullptr;
    if (inter) inter = expand_binop(word_mode, ior_ops, carries, inter, w.into_target, unsigned_p, next);
    if (settle(w.into_target, inter)) {
      inter = expand_binop(word_mode, table, w.outof_input, op1, w.outof_target, unsigned_p, next);
      settle(w.outof_target, inter);
    }
  }
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // inter holds the outcome of the last step tried, so a failure in either target word ends up
  // here as null.
  if (!inter) return nullptr;
  emit_no_conflict_block(insns, target, op0, op1, equivalent_value(table->code, mode, op0, op1, false));
  return target;
}

// A double-word rotate by a constant.
static rtx double_word_rotate(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p,
                              int method) {
  int next = piece_method(method);
  shift_words w = open_double_word_shift(mode, table == rotate_ops, op0, op1, target);
  target = w.target;
  rtx inter;
  // The shifts further down would need a count of 0 here, where two moves do the job.
  if (w.count == 32) {
    // A swap of the two words.
    emit_move_insn(w.outof_target, w.into_input);
    emit_move_insn(w.into_target, w.outof_input);
    // Any non-null value will do: it only tells the test below that the expansion succeeded.
    inter = const_int_0;
  } else {
    // Above 32 the words trade places first, which reverses the roles of the two shifts. Rotating
    // left by 40 gives a high word of (low << 8) | (high >> 24), with first = 8 and second = 24.
    // Rotating left by 8 gives (low >> 24) | (high << 8), with first = 24 and second = 8.
    bool below = w.count < 32;
    operation_table *unsigned_shift = w.left == below ? ashl_ops : lshr_ops;
    operation_table *reverse_shift = w.left == below ? lshr_ops : ashl_ops;
    rtx first = int_rtx(below ? 32 - w.count : w.count - 32);
    rtx second = int_rtx(below ? w.count : 64 - w.count);
    // One target word from the reverse shift of one input word and the
    // unsigned shift of the other.
    auto combine = [&](rtx reversed, rtx shifted, rtx place) -> rtx {
      rtx t1 = expand_binop(word_mode, reverse_shift, reversed, first, nullptr, unsigned_p, next);
      rtx t2 = expand_binop(word_mode, unsigned_shift, shifted, second, nullptr, unsigned_p, next);
      return t1 && t2 ? expand_binop(word_mode, ior_ops, t1, t2, place, unsigned_p, next) : nullptr;
    };
    inter = combine(w.outof_input, w.into_input, w.into_target);
    if (settle(w.into_target, inter)) {
      inter = combine(w.into_input, w.outof_input, w.outof_target);
      settle(w.outof_target, inter);
    }
  }
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  if (!inter) return nullptr;
  // The swap cannot be a no-conflict block: input and output may be the
  // same register.
  if (w.count == 32)
    emit_insns(insns);
  else
    emit_no_conflict_block(insns, target, op0, op1, equivalent_value(table->code, mode, op0, op1, false));
  return target;
}

// A multi-word addition or subtraction with store-flag carries.
static rtx multiword_add(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int method) {
  int next = piece_method(method);
  rtx last = chain_last_insn();
  // Both operands are read again for the carries and for the final note, so they are put in
  // registers first. The target must differ from them, as it is clobbered before they are read.
  rtx xop0 = put_value_in_reg(mode, op0), xop1 = put_value_in_reg(mode, op1);
  if (!target || code_of(target) != REG || target == xop0 || target == xop1) target = gen_reg_rtx(mode);
  emit_insn(gen_rtx_fmt_e(CLOBBER, VOID, target));
  // An unsigned sum that wrapped is less than its first operand: 0xFFFFFFFF + 1 gives 0, which is
  // below 0xFFFFFFFF. A difference that borrowed is greater than its first operand.
  rtx_code carry_code = table == add_ops ? LT : GT;
  int words = int(mode_bitsize(mode) / 32);
  rtx carry_in = nullptr, carry_out = nullptr;
  int i;
  for (i = 0; i < words; i++) {
    rtx target_piece = word_of(target, i, mode);
    rtx op0_piece = operand_subword_force(xop0, i, mode);
    rtx x = expand_binop(word_mode, table, op0_piece, operand_subword_force(xop1, i, mode), target_piece, 1, next);
    if (!x) break;
    // The top word's carry is not needed and is not computed. The flag has to be exactly 0 or 1,
    // since the next word adds or subtracts it as a number.
    if (i + 1 < words)
      carry_out = emit_compare_flag_force(gen_reg_rtx(word_mode), carry_code, x, op0_piece, word_mode, 1, 1);
    // Words above the first take the carry in a second step, and that step can wrap as well, so
    // the two carries are combined with ior. At most one of them is set: 0xFFFFFFFF + 0xFFFFFFFF
    // wraps to 0xFFFFFFFE, and adding 1 to that does not wrap again.
    if (i > 0) {
      rtx sum = expand_binop(word_mode, table, x, carry_in, nullptr, 1, next);
      if (!sum) break;
      if (i + 1 < words) {
        rtx carry = emit_compare_flag_force(gen_reg_rtx(word_mode), carry_code, sum, x, word_mode, 1, 1);
        carry_out = expand_binop(word_mode, ior_ops, carry_out, carry, carry_out, 0, next);
        if (!carry_out) break;
      }
      x = sum;
    }
    settle(target_piece, x);
    // Each round makes a new carry pseudo, so the incoming carry is still intact while the
    // outgoing one is computed.
    carry_in = carry_out;
  }
  if (i != words) {
    // These insns were emitted straight into the caller's chain rather than a sequence, so the
    // partial sum and the clobber have to be deleted.
    delete_insns_since(last);
    return nullptr;
  }
  if (has_pattern(move_ops, mode)) {
    // A move of the result to itself that carries the whole value as its note, so a later pass can
    // recognise the same addition made elsewhere.
    rtx copy = emit_move_insn(target, target);
    set_unique_reg_note(copy, REG_EQUAL, equivalent_value(table->code, mode, xop0, xop1, true));
  }
  return target;
}

// The high word of a double-word operand adjusted for a signed product of
// the low words.
static rtx adjusted_high_word(rtx high, rtx low, int method) {
  // A signed multiply reads a low word with its top bit set as 2^32 less than its unsigned value.
  // Adding 1 to the matching high word makes the cross product put the missing amount back. The
  // logical shift yields that 1 directly.
  rtx sign = expand_binop(word_mode, lshr_ops, low, int_rtx(31), nullptr, 1, method);
  if (sign) return expand_binop(word_mode, add_ops, high, sign, sign, 0, method);
  // Used when there is no logical shift: the arithmetic one gives -1 instead of 1, so it is
  // subtracted. The sum is the same.
  sign = expand_binop(word_mode, ashr_ops, low, int_rtx(31), nullptr, 0, method);
  return sign ? expand_binop(word_mode, sub_ops, high, sign, sign, 0, method) : nullptr;
}

// A double-word product from word multiplies.
static rtx double_word_multiply(machine_mode mode, rtx op0, rtx op1, rtx target, int method) {
  int next = piece_method(method);
  rtx last = chain_last_insn();
  // With each operand written as high * 2^32 + low, the product modulo 2^64 is low * low plus the
  // two cross products in the high word; high * high falls off the top. For (2^32 + 2) * 3 the low
  // product is 6 and the high word gains 3 * 1, giving 3 * 2^32 + 6.
  rtx op0_low = operand_subword_force(op0, 0, mode), op0_high = operand_subword_force(op0, 1, mode);
  rtx op1_low = operand_subword_force(op1, 0, mode), op1_high = operand_subword_force(op1, 1, mode);
  if (target == op0 || target == op1 || (target && code_of(target) != REG)) target = nullptr;
  rtx product = nullptr, op0_xhigh = nullptr, op1_xhigh = nullptr;
  // An unsigned low product is already exact, so the high words go into the cross products
  // unadjusted.
  if (has_pattern(umul_wide_ops, mode)) {
    product = expand_binop(mode, umul_wide_ops, op0_low, op1_low, target, 1, METHOD_PATTERN_ONLY);
    if (!product)
      delete_insns_since(last);
    else
      op0_xhigh = op0_high, op1_xhigh = op1_high;
  }
  // The signed multiply needs corrected high words. For 0x00000000_FFFFFFFF times 1 it yields -1,
  // with high word 0xFFFFFFFF. The adjusted high word of the first operand is 1, its cross product
  // adds 1, and the high word becomes 0 as it should.
  if (!product && has_pattern(mul_wide_ops, mode)) {
    product = expand_binop(mode, mul_wide_ops, op0_low, op1_low, target, 1, METHOD_PATTERN_ONLY);
    op0_xhigh = adjusted_high_word(op0_high, op0_low, next);
    op1_xhigh = adjusted_high_word(op1_high, op1_low, next);
  }
  if (product && op0_xhigh && op1_xhigh) {
    rtx product_high = word_of(product, 1, mode);
    // The cross products need only their low words, so an ordinary word multiply is enough. It
    // must exist as a pattern; otherwise temp is null, the remaining steps are skipped and the
    // attempt is deleted at the end.
    rtx temp = expand_binop(word_mode, mul_ops, op0_low, op1_xhigh, nullptr, 0, METHOD_PATTERN_ONLY);
    if (code_of(product_high) != REG) product_high = put_value_in_reg(word_mode, product_high);
    if (temp) temp = expand_binop(word_mode, add_ops, temp, product_high, product_high, 0, next);
    if (temp && temp != product_high) emit_move_insn(product_high, temp);
    if (temp) temp = expand_binop(word_mode, mul_ops, op1_low, op0_xhigh, nullptr, 0, METHOD_PATTERN_ONLY);
    if (temp) temp = expand_binop(word_mode, add_ops, temp, product_high, product_high, 0, next);
    if (temp && temp != product_high) emit_move_insn(product_high, temp);
    // product_high may be a register copy of the piece, so the sum is written back into the
    // product itself.
    emit_move_insn(word_of(product, 1, mode), product_high);
    if (temp) {
      if (has_pattern(move_ops, mode)) {
        rtx copy = emit_move_insn(product, product);
        set_unique_reg_note(copy, REG_EQUAL, gen_rtx_fmt_ee(MULT, mode, copy_rtx(op0), copy_rtx(op1)));
      }
      return product;
    }
  }
  delete_insns_since(last);
  return nullptr;
}

namespace {
// The parts of a complex operation.
struct complex_parts {
  machine_mode part;
  // A null imaginary part marks an operand that is purely real; complex_binop makes sure that at
  // least one operand has one. realr and imagr are the places for the result inside the target.
  rtx real0, imag0, real1, imag1, realr, imagr;
};
}  // namespace

static rtx complex_divide_part(const complex_parts &p, operation_table *table, mode_class cls, rtx dividend,
                               rtx divisor, rtx place, int unsigned_p, int method) {
  // A floating quotient goes through the given table. Integer parts use expand_divmod, which
  // truncates toward zero.
  if (cls == MODE_COMPLEX_FLOAT) return expand_binop(p.part, table, dividend, divisor, place, unsigned_p, method);
  return expand_divmod(0, TRUNC_DIV_EXPR, p.part, dividend, divisor, place, unsigned_p);
}

// (a+ib) / (c+id) = ((ac+bd) + i(bc-ad)) / (cc+dd).
static bool complex_divide(complex_parts &p, operation_table *table, mode_class cls, int unsigned_p, int method) {
  // A trapping division must also trap in the products, sums and negations it is built from, so
  // the whole family of tables is switched together.
  bool trapping = table == divv_ops;
  operation_table *mul = trapping ? mulv_ops : mul_ops, *add = trapping ? addv_ops : add_ops;
  operation_table *sub = trapping ? subv_ops : sub_ops, *neg = trapping ? negv_ops : neg_ops;
  machine_mode m = p.part;
  // Each part is used in more than one product, so it is loaded once here.
  p.real0 = put_value_in_reg(m, p.real0);
  p.real1 = put_value_in_reg(m, p.real1);
  if (p.imag0) p.imag0 = put_value_in_reg(m, p.imag0);
  p.imag1 = put_value_in_reg(m, p.imag1);
  rtx t1 = expand_binop(m, mul, p.real1, p.real1, nullptr, unsigned_p, method);
  rtx t2 = expand_binop(m, mul, p.imag1, p.imag1, nullptr, unsigned_p, method);
  if (!t1 || !t2) return false;
  rtx divisor = expand_binop(m, add, t1, t2, nullptr, unsigned_p, method);
  if (!divisor) return false;
  rtx real_t, imag_t;
  // A real dividend has b = 0, which reduces the numerators to ac and -(ad) and saves two
  // products.
  if (!p.imag0) {
    real_t = expand_binop(m, mul, p.real0, p.real1, nullptr, unsigned_p, method);
    imag_t = expand_binop(m, mul, p.real0, p.imag1, nullptr, unsigned_p, method);
    if (!real_t || !imag_t) return false;
    imag_t = expand_unop(m, neg, imag_t, nullptr, unsigned_p);
  } else {
    // For (1+2i)/(3+4i) the divisor is 9 + 16 = 25, the real numerator 3 + 8 = 11 and the
    // imaginary one 6 - 4 = 2.
    t1 = expand_binop(m, mul, p.real0, p.real1, nullptr, unsigned_p, method);
    t2 = expand_binop(m, mul, p.imag0, p.imag1, nullptr, unsigned_p, method);
    if (!t1 || !t2) return false;
    real_t = expand_binop(m, add, t1, t2, nullptr, unsigned_p, method);
    t1 = expand_binop(m, mul, p.imag0, p.real1, nullptr, unsigned_p, method);
    t2 = expand_binop(m, mul, p.real0, p.imag1, nullptr, unsigned_p, method);
    if (!t1 || !t2) return false;
    imag_t = expand_binop(m, sub, t1, t2, nullptr, unsigned_p, method);
  }
  if (!real_t || !imag_t) return false;
  if (!settle(p.realr, complex_divide_part(p, table, cls, real_t, divisor, p.realr, unsigned_p, method))) return false;
  return settle(p.imagr, complex_divide_part(p, table, cls, imag_t, divisor, p.imagr, unsigned_p, method));
}

static bool complex_binop_pieces(complex_parts &p, operation_table *table, mode_class cls, int unsigned_p,
                                 int method) {
  machine_mode m = p.part;
  // The tables are told apart by rtx code here, so plain and trapping variants share a case. The
  // table pointer is then consulted to pick the matching helper tables.
  switch (table->code) {
    case PLUS:
    case MINUS: {
      if (!settle(p.realr, expand_binop(m, table, p.real0, p.real1, p.realr, unsigned_p, method))) return false;
      rtx res;
      // With one imaginary part missing it counts as zero: the other is used as it is, or negated
      // when it belongs to the subtrahend. 5 - (2+3i) gives 3 - 3i.
      if (p.imag0 && p.imag1)
        res = expand_binop(m, table, p.imag0, p.imag1, p.imagr, unsigned_p, method);
      else if (p.imag0)
        res = p.imag0;
      else if (table->code == MINUS)
        res = expand_unop(m, table == subv_ops ? negv_ops : neg_ops, p.imag1, p.imagr, unsigned_p);
      else
        res = p.imag1;
      return settle(p.imagr, res);
    }
    case MULT: {
      // (a+ib)(c+id) = (ac-bd) + i(ad+bc). The real part is stored before the imaginary products
      // are formed, so all four inputs are put in registers first.
      if (p.imag0 && p.imag1) {
        p.real0 = put_value_in_reg(m, p.real0);
        p.real1 = put_value_in_reg(m, p.real1);
        p.imag0 = put_value_in_reg(m, p.imag0);
        p.imag1 = put_value_in_reg(m, p.imag1);
        bool trapping = table == mulv_ops;
        rtx t1 = expand_binop(m, table, p.real0, p.real1, nullptr, unsigned_p, method);
        rtx t2 = expand_binop(m, table, p.imag0, p.imag1, nullptr, unsigned_p, method);
        if (!t1 || !t2) return false;
        if (!settle(p.realr, expand_binop(m, trapping ? subv_ops : sub_ops, t1, t2, p.realr, unsigned_p, method)))
          return false;
        t1 = expand_binop(m, table, p.real0, p.imag1, nullptr, unsigned_p, method);
        t2 = expand_binop(m, table, p.real1, p.imag0, nullptr, unsigned_p, method);
        if (!t1 || !t2) return false;
        return settle(p.imagr, expand_binop(m, trapping ? addv_ops : add_ops, t1, t2, p.imagr, unsigned_p, method));
      }
      // One operand is real, so each result part is a single product. The real factor used for the
      // imaginary part belongs to the operand without an imaginary part.
      p.real0 = put_value_in_reg(m, p.real0);
      p.real1 = put_value_in_reg(m, p.real1);
      if (!settle(p.realr, expand_binop(m, table, p.real0, p.real1, p.realr, unsigned_p, method))) return false;
      rtx res = p.imag0 ? expand_binop(m, table, p.real1, p.imag0, p.imagr, unsigned_p, method)
                        : expand_binop(m, table, p.real0, p.imag1, p.imagr, unsigned_p, method);
      return settle(p.imagr, res);
    }
    case DIV:
      // A real divisor divides the two parts separately. imag0 is present here, because
      // complex_binop rejects a pair of operands that both lack an imaginary part.
      if (!p.imag1) {
        p.real1 = put_value_in_reg(m, p.real1);
        if (!settle(p.realr, complex_divide_part(p, table, cls, p.real0, p.real1, p.realr, unsigned_p, method)))
          return false;
        return settle(p.imagr, complex_divide_part(p, table, cls, p.imag0, p.real1, p.imagr, unsigned_p, method));
      }
      return complex_divide(p, table, cls, unsigned_p, method);
    default:
      report_internal_abort("optabs.c", 1503, "expand_binop");
  }
}

static rtx complex_binop(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p,
                         int method) {
  mode_class cls = mode_class_of(mode);
  complex_parts p{};
  p.part = complex_part_mode(mode, "expand_binop");
  if (!target) target = gen_reg_rtx(mode);
  push_insn_sequence();
  p.realr = gen_realpart(p.part, target);
  p.imagr = gen_imagpart(p.part, target);
  // An operand of the complex mode is split; one of any other mode is taken as a real number and
  // its imaginary part stays null.
  if (mode_of(op0) == mode) {
    p.real0 = gen_realpart(p.part, op0);
    p.imag0 = gen_imagpart(p.part, op0);
  } else {
    p.real0 = op0;
  }
  if (mode_of(op1) == mode) {
    p.real1 = gen_realpart(p.part, op1);
    p.imag1 = gen_imagpart(p.part, op1);
  } else {
    p.real1 = op1;
  }
  // Two real operands should have been expanded in the part mode, so this case is treated as an
  // internal error.
  if (!p.real0 || !p.real1 || (!p.imag0 && !p.imag1)) report_internal_abort("optabs.c", 1415, "expand_binop");
  bool ok = complex_binop_pieces(p, table, cls, unsigned_p, method);
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  if (!ok) return nullptr;
  emit_no_conflict_block(insns, target, op0, op1, equivalent_value(table->code, mode, op0, op1, true));
  return target;
}

// An integer addition or subtraction whose second operand is the constant
// zero.  The tree folder removes x + 0, but some constants come into being
// only here (the value of an assignment of a constant, a remainder by one,
// a zero-sized step).  (set m (plus m 0)) is not canonical: a validated
// replacement that rewrites such an insn (the instantiation of a frame
// address among them) simplifies its source to m, which leaves a move from
// memory to memory that no pattern matches.
static bool adds_zero_p(machine_mode mode, operation_table *table, rtx op0, rtx op1) {
  // Limited to integer modes: for floating values, adding zero can change the sign of a zero. The
  // mode test refuses an operand that would still need a conversion.
  return (table == add_ops || table == addv_ops || table == sub_ops || table == subv_ops) &&
         mode_class_of(mode) == MODE_INT && code_of(op1) == CONST_INT && int_value(op1) == 0 &&
         (mode_of(op0) == mode || mode_of(op0) == VOID);
}

// The value of an operation that leaves value as it is: no arithmetic, only
// the moves that put the value where it is wanted.  A volatile operand or
// target is still read and written once.
static rtx integer_identity(machine_mode mode, rtx value, rtx target) {
  if (target && mode_of(target) != mode) target = nullptr;
  bool volatile_access = volatile_refs_p(value) || (target && volatile_refs_p(target));
  // Value and target are the same place and neither is volatile, so not even a move is needed.
  if (target && !volatile_access && rtx_equal_p(target, value)) return target;
  // No pattern moves memory to memory, so a value in memory goes through a register. The same load
  // provides the answer when there is no target.
  if (!target || (code_of(value) == MEM && code_of(target) == MEM)) value = copy_to_mode_reg(mode, value);
  if (!target) return value;
  emit_move_insn(target, value);
  return target;
}

// Tries the ways to compute the operation in order: the pattern of the mode, a widening multiply,
// a pattern in a wider mode, word or part pieces, the library routine, and last a wider mode
// again, where METHOD_ANY also allows its routine. `method` decides which of these are open. The
// answer may be somewhere other than target; null means failure, with the chain back as it was.
rtx expand_binop(machine_mode mode, operation_table *table, rtx op0, rtx op1, rtx target, int unsigned_p, int method) {
  mode_class cls = mode_class_of(mode);
  rtx entry_last = chain_last_insn();
  bool shift = shift_code_p(table->code);
  prepare_inputs(&op0, &op1);
  op0 = expensive_constant_in_reg(op0, mode, table->code);
  // A shift count is left alone, because the constant shift and rotate expansions below look for a
  // CONST_INT.
  if (!shift) op1 = expensive_constant_in_reg(op1, mode, table->code);
  if (target) target = queue_protected_rtx(target, 1);
  // Subtraction of a constant becomes addition of its negative (x - 5 is x + -5), so the patterns
  // and later passes see one form. It has to come before the commutative test, since the new table
  // allows a swap.
  if (table == sub_ops && code_of(op1) == CONST_INT) {
    op1 = expand_negation(mode, op1);
    table = add_ops;
  }

  bool commutative = commutative_table_p(table);
  if (commutative) {
    bool reg_target = !target || code_of(target) == REG;
    // Puts a register first, and prefers the target as first operand, which suits machines where
    // an insn overwrites its first input. A constant integer always ends up second.
    bool swap = reg_target ? (code_of(op1) == REG && code_of(op0) != REG) || target == op1 : rtx_equal_p(op1, target);
    if (swap || code_of(op0) == CONST_INT) std::swap(op0, op1);
  }

  // Placed after the swap, so a zero given as the first operand of an addition is caught as well.
  if (adds_zero_p(mode, table, op0, op1)) return integer_identity(mode, op0, target);

  if (method != METHOD_WIDER_ONLY && has_pattern(table, mode)) {
    bool retry = false;
    if (rtx temp = binop_by_pattern(mode, table, op0, op1, target, unsigned_p, commutative, &retry))
      return temp;
    // The sequence was refused because the target overlaps an operand. With no target a new pseudo
    // is made, which cannot overlap, so this does not repeat endlessly.
    if (retry) return expand_binop(mode, table, op0, op1, nullptr, unsigned_p, method);
  }

  operation_table *wide_table = unsigned_p ? umul_wide_ops : mul_wide_ops;
  // The low half of a widening product is the narrow product, so a machine with only the widening
  // form can still multiply here.
  if (table == mul_ops && mode_wider(mode) != VOID && has_pattern(wide_table, mode_wider(mode))) {
    rtx temp = expand_binop(mode_wider(mode), wide_table, op0, op1, nullptr, 1, METHOD_PATTERN_ONLY);
    if (temp) return cls == MODE_INT ? gen_lowpart(mode, temp) : convert_rtx_to_mode(mode, temp, unsigned_p);
  }

  if (widening_method_p(method)) {
    // Also accepts a mode whose product can be formed through a widening multiply into the mode
    // above it, because the recursive call will find that route itself.
    auto has_wider_pattern = [&](machine_mode wider) {
      return has_pattern(table, wider) ||
             (table == mul_ops && mode_wider(wider) != VOID && has_pattern(wide_table, mode_wider(wider)));
    };
    if (rtx temp = binop_in_wider_mode(mode, table, op0, op1, target, unsigned_p, METHOD_PATTERN_ONLY, has_wider_pattern))
      return temp;
  }

  // The piecewise expansions below are worth trying only if the operation exists for single words.
  bool int_words = cls == MODE_INT && has_pattern(table, word_mode);
  if ((table == and_ops || table == ior_ops || table == xor_ops) && int_words && mode_size(mode) > 4)
    if (rtx temp = binop_by_words(mode, table, op0, op1, target, unsigned_p, method)) return temp;

  bool word_shifts = has_pattern(ashl_ops, word_mode) && has_pattern(lshr_ops, word_mode);
  // Limited to constant counts, since the choice between crossing a word and staying within it is
  // made at compile time.
  if ((table == lshr_ops || table == ashl_ops || table == ashr_ops) && int_words && code_of(op1) == CONST_INT &&
      mode_size(mode) == 8 && word_shifts)
    if (rtx temp = double_word_shift(mode, table, op0, op1, target, unsigned_p, method)) return temp;

  if ((table == rotate_ops || table == rotatert_ops) && cls == MODE_INT && code_of(op1) == CONST_INT &&
      mode_size(mode) == 8 && word_shifts)
    if (rtx temp = double_word_rotate(mode, table, op0, op1, target, unsigned_p, method)) return temp;

  if ((table == add_ops || table == sub_ops) && int_words && mode_size(mode) >= 8)
    if (rtx temp = multiword_add(mode, table, op0, op1, target, method)) return temp;

  if (table == mul_ops && int_words && mode_size(mode) == 8 && has_pattern(add_ops, word_mode) &&
      (has_pattern(umul_wide_ops, mode) || has_pattern(mul_wide_ops, mode)))
    if (rtx temp = double_word_multiply(mode, op0, op1, target, method)) return temp;

  if (cls == MODE_COMPLEX_INT || cls == MODE_COMPLEX_FLOAT)
    if (rtx temp = complex_binop(mode, table, op0, op1, target, unsigned_p, method)) return temp;

  if ((method == METHOD_PATTERN_OR_LIBCALL || method == METHOD_ANY) && table->by_mode[mode].libcall_symbol) {
    // The count of a shift is passed as a word, unsigned, whatever mode is being shifted. Other
    // operations pass both operands in the operation's own mode.
    machine_mode op1_mode = mode;
    rtx xop0 = op0, xop1 = op1;
    if (shift) {
      op1_mode = word_mode;
      xop1 = convert_rtx_to_mode(word_mode, op1, 1);
    }
    if (mode_of(xop0) != VOID && mode_of(xop0) != mode) xop0 = convert_rtx_to_mode(mode, xop0, unsigned_p);
    rtx value = equivalent_value(table->code, mode, xop0, xop1, false);
    if (rtx temp = emit_operation_libcall(table->by_mode[mode].libcall_symbol, mode, value, 2, xop0, mode, xop1, op1_mode))
      return temp;
  }

  if (widening_method_p(method)) {
    auto has_wider_way = [&](machine_mode wider) {
      return has_pattern(table, wider) || (method == METHOD_ANY && table->by_mode[wider].libcall_symbol);
    };
    // Under METHOD_ANY the wider mode may use a pattern or a routine but may not widen further;
    // this loop already visits the wider modes one by one.
    int wide_method = method == METHOD_ANY ? METHOD_PATTERN_OR_LIBCALL : METHOD_PATTERN_ONLY;
    if (rtx temp = binop_in_wider_mode(mode, table, op0, op1, target, unsigned_p, wide_method, has_wider_way))
      return temp;
  }
  // Takes away the operand loads made at the top as well, so a caller that gets null can try
  // something else from a clean chain.
  delete_insns_since(entry_last);
  return nullptr;
}

rtx expand_simple_binop(machine_mode mode, rtx_code code, rtx op0, rtx op1, rtx target, int unsigned_p, int method) {
  // Only codes whose row is marked as entered have a table. Asking for another code is an internal
  // error, not a failure to report to the caller.
  operation_table *table = code_to_operation_table[code];
  if (!table) report_internal_abort("optabs.c", 697, "expand_simple_binop");
  return expand_binop(mode, table, op0, op1, target, unsigned_p, method);
}

rtx expand_binop_either_sign(machine_mode mode, operation_table *unsigned_table, operation_table *signed_table,
                             rtx op0, rtx op1, rtx target, int unsigned_p, int method) {
  // For operations where the signed and unsigned forms may stand in for each other once the mode
  // is wide enough. Each stage allows costlier means than the one before and stops as soon as the
  // caller's method is exhausted.
  operation_table *direct = unsigned_p ? unsigned_table : signed_table;
  rtx temp = expand_binop(mode, direct, op0, op1, target, unsigned_p, METHOD_PATTERN_ONLY);
  if (temp || method == METHOD_PATTERN_ONLY) return temp;

  // The signed operation in a wider mode only.
  operation_table wide_signed = *signed_table;
  // The copy hides the signed pattern and routine of the exact mode, so the signed operation can
  // be found only in a wider mode, where the unsigned values fit. It has a different address from
  // the real table, so expand_binop's tests by table address do not recognise it.
  wide_signed.by_mode[mode] = {CODE_FOR_nothing, nullptr};
  temp = expand_binop(mode, &wide_signed, op0, op1, target, unsigned_p, METHOD_NO_LIBCALL);
  if (!temp && unsigned_p) temp = expand_binop(mode, unsigned_table, op0, op1, target, unsigned_p, METHOD_NO_LIBCALL);
  if (temp || method == METHOD_NO_LIBCALL) return temp;

  temp = expand_binop(mode, direct, op0, op1, target, unsigned_p, METHOD_PATTERN_OR_LIBCALL);
  if (temp || method == METHOD_PATTERN_OR_LIBCALL) return temp;

  temp = expand_binop(mode, &wide_signed, op0, op1, target, unsigned_p, method);
  if (!temp && unsigned_p) temp = expand_binop(mode, unsigned_table, op0, op1, target, unsigned_p, method);
  return temp;
}

int expand_twoval_binop(operation_table *table, rtx op0, rtx op1, rtx target0, rtx target1, int unsigned_p) {
  // Either target may be null when that result is not wanted, but not both, since the mode is
  // taken from the one that is given.
  machine_mode mode = mode_of(target0 ? target0 : target1);
  mode_class cls = mode_class_of(mode);
  rtx entry_last = chain_last_insn();
  prepare_inputs(&op0, &op1);
  op0 = expensive_constant_in_reg(op0, mode, table->code);
  op1 = expensive_constant_in_reg(op1, mode, table->code);
  target0 = target0 ? queue_protected_rtx(target0, 1) : gen_reg_rtx(mode);
  target1 = target1 ? queue_protected_rtx(target1, 1) : gen_reg_rtx(mode);
  rtx last = chain_last_insn();

  if (has_pattern(table, mode)) {
    int32_t icode = pattern_code(table, mode);
    machine_mode mode0 = insn_operand_mode(icode, 1), mode1 = insn_operand_mode(icode, 2);
    rtx xop0 = op0, xop1 = op1;
    // Constants are skipped: they have no mode to convert from, and the predicate check below
    // loads them into a register if need be.
    if (mode_of(op0) != VOID && mode_of(op0) != mode0) xop0 = convert_rtx_to_mode(mode0, xop0, unsigned_p);
    if (mode_of(op1) != VOID && mode_of(op1) != mode1) xop1 = convert_rtx_to_mode(mode1, xop1, unsigned_p);
    if (!insn_operand_ok(icode, 1, xop0)) xop0 = copy_to_mode_reg(mode0, xop0);
    if (!insn_operand_ok(icode, 2, xop1)) xop1 = copy_to_mode_reg(mode1, xop1);
    // The pattern's operands are first result, two inputs, second result. Unlike the single-result
    // expanders this one does not substitute a pseudo for a refused target, so callers must pass
    // targets that the pattern accepts.
    if (!insn_operand_ok(icode, 0, target0) || !insn_operand_ok(icode, 3, target1))
      report_internal_abort("optabs.c", 1930, "expand_twoval_binop");
    if (rtx pattern = generate_pattern(icode, target0, xop0, xop1, target1)) {
      emit_insn(pattern);
      return 1;
    }
    delete_insns_since(last);
  }

  if (widenable_class_p(cls)) {
    for (machine_mode wider = mode_wider(mode); wider != VOID; wider = mode_wider(wider)) {
      if (!has_pattern(table, wider)) continue;
      // New pseudos receive the wide results, so the caller's targets are not touched until the
      // wide operation has succeeded.
      rtx t0 = gen_reg_rtx(wider), t1 = gen_reg_rtx(wider);
      rtx cop0 = convert_rtx_between_modes(wider, mode, op0, unsigned_p);
      rtx cop1 = convert_rtx_between_modes(wider, mode, op1, unsigned_p);
      if (expand_twoval_binop(table, cop0, cop1, t0, t1, unsigned_p)) {
        convert_move(target0, t0, unsigned_p);
        convert_move(target1, t1, unsigned_p);
        return 1;
      }
      delete_insns_since(last);
    }
  }
  delete_insns_since(entry_last);
  return 0;
}

// =====================================================================
// Unary operations and absolute values.

// The direct pattern of a one-operand table in the mode, its result in
// result_mode; retry is set when the pattern's sequence refused the
// equivalence note.
static rtx unop_by_pattern(machine_mode mode, machine_mode result_mode, operation_table *table, rtx op0, rtx target,
                           int unsigned_p, bool *retry) {
  // The result mode is separate from the operand's mode because the absolute value of a complex
  // number has the mode of one part. Elsewhere the two are equal.
  int32_t icode = pattern_code(table, mode);
  rtx last = chain_last_insn();
  machine_mode mode0 = insn_operand_mode(icode, 1);
  rtx temp = target ? target : gen_reg_rtx(result_mode);
  rtx xop0 = op0;
  if (mode_of(xop0) != VOID && mode_of(xop0) != mode0) xop0 = convert_rtx_to_mode(mode0, xop0, unsigned_p);
  if (!insn_operand_ok(icode, 1, xop0)) xop0 = copy_to_mode_reg(mode0, xop0);
  if (!insn_operand_ok(icode, 0, temp)) temp = gen_reg_rtx(result_mode);
  return emit_operation_pattern(generate_pattern(icode, temp, xop0), last, temp, table->code, xop0, nullptr, retry);
}

// Like binop_in_wider_mode for one operand. Only negation and complement may leave the high bits
// undefined, as their low result bits do not depend on them.
template <typename Accept>
static rtx unop_in_wider_mode(machine_mode mode, operation_table *table, rtx op0, rtx target, int unsigned_p,
                              Accept accept) {
  mode_class cls = mode_class_of(mode);
  if (!widenable_class_p(cls)) return nullptr;
  rtx last = chain_last_insn();
  bool no_extend = cls == MODE_INT && (table == neg_ops || table == one_cmpl_ops);
  for (machine_mode wider = mode_wider(mode); wider != VOID; wider = mode_wider(wider)) {
    if (!accept(wider)) continue;
    rtx xop0 = widen_operand_to(op0, wider, mode, unsigned_p, no_extend);
    if (rtx temp = expand_unop(wider, table, xop0, nullptr, unsigned_p))
      return narrowed_result(temp, mode, cls == MODE_INT, target);
    delete_insns_since(last);
  }
  return nullptr;
}

// Tries the pattern, a wider pattern, a split into words or complex parts, the library routine, a
// wider mode with its routine, and last 0 - x for negation. Null means that nothing worked and the
// chain is as it was on entry.
rtx expand_unop(machine_mode mode, operation_table *table, rtx op0, rtx target, int unsigned_p) {
  mode_class cls = mode_class_of(mode);
  rtx entry_last = chain_last_insn();
  prepare_inputs(&op0, nullptr);
  if (target) target = queue_protected_rtx(target, 1);

  if (has_pattern(table, mode)) {
    bool retry = false;
    if (rtx temp = unop_by_pattern(mode, mode, table, op0, target, unsigned_p, &retry)) return temp;
    // Without a target the new attempt writes to a new pseudo, so the overlap that spoiled the
    // note cannot occur again.
    if (retry) return expand_unop(mode, table, op0, nullptr, unsigned_p);
  }
  if (rtx temp = unop_in_wider_mode(mode, table, op0, target, unsigned_p,
                                    [table](machine_mode m) { return has_pattern(table, m); }))
    return temp;

  // Complement has no carries between words, so each word can be done independently.
  if (table == one_cmpl_ops && cls == MODE_INT && mode_size(mode) > 4 && has_pattern(table, word_mode)) {
    if (!target || target == op0) target = gen_reg_rtx(mode);
    int words = int(mode_bitsize(mode) / 32);
    push_insn_sequence();
    int i;
    for (i = 0; i < words; i++) {
      rtx piece = word_of(target, i, mode);
      if (!settle(piece, expand_unop(word_mode, table, operand_subword_force(op0, i, mode), piece, unsigned_p))) break;
    }
    rtx insns = chain_first_insn();
    pop_insn_sequence();
    if (i == words) {
      emit_no_conflict_block(insns, target, op0, nullptr, gen_rtx_fmt_e(NOT, mode, copy_rtx(op0)));
      return target;
    }
  }

  // Tested by code rather than table, so the trapping negation is split as well, and its own table
  // is passed on to both parts.
  if (table->code == NEG && (cls == MODE_COMPLEX_INT || cls == MODE_COMPLEX_FLOAT)) {
    machine_mode part = complex_part_mode(mode, "expand_unop");
    if (!target) target = gen_reg_rtx(mode);
    push_insn_sequence();
    rtx target_piece = gen_imagpart(part, target);
    bool ok = settle(target_piece,
                     expand_unop(part, table, gen_imagpart(part, op0), target_piece, unsigned_p));
    // The real part is attempted only if the imaginary part succeeded. Both sit in the pushed
    // sequence, so a half-finished negation is simply dropped.
    if (ok) {
      target_piece = gen_realpart(part, target);
      ok = settle(target_piece, expand_unop(part, table, gen_realpart(part, op0), target_piece, unsigned_p));
    }
    rtx insns = chain_first_insn();
    pop_insn_sequence();
    if (ok) {
      emit_no_conflict_block(insns, target, op0, nullptr, gen_rtx_fmt_e(NEG, mode, copy_rtx(op0)));
      return target;
    }
  }

  if (rtx routine = table->by_mode[mode].libcall_symbol) {
    rtx value = equivalent_value(table->code, mode, op0, nullptr, false);
    if (rtx temp = emit_operation_libcall(routine, mode, value, 1, op0, mode, nullptr, VOID)) return temp;
  }

  if (rtx temp = unop_in_wider_mode(mode, table, op0, target, unsigned_p, [table](machine_mode m) {
        return has_pattern(table, m) || table->by_mode[m].libcall_symbol;
      }))
    return temp;

  // Subtraction from zero is the last resort. The trapping negation uses the trapping subtraction,
  // so an overflow is still noticed.
  if (table->code == NEG) {
    rtx temp = expand_binop(mode, table == negv_ops ? subv_ops : sub_ops, mode_constants[0][mode], op0, target,
                            unsigned_p, METHOD_ANY);
    if (temp) return temp;
  }
  delete_insns_since(entry_last);
  return nullptr;
}

rtx expand_simple_unop(machine_mode mode, rtx_code code, rtx op0, rtx target, int unsigned_p) {
  operation_table *table = code_to_operation_table[code];
  if (!table) report_internal_abort("optabs.c", 2230, "expand_simple_unop");
  return expand_unop(mode, table, op0, target, unsigned_p);
}

// Whether a signed comparison of values of the mode can branch without
// going word by word.
static bool compares_directly(machine_mode mode, rtx_code code) {
  // Modes outside the integer class always count as direct, because their comparisons can go
  // through a library routine. Integers too wide to compare must instead be tested word by word.
  return mode_class_of(mode) != MODE_INT || comparison_supported_p(code, mode, COMPARE_FOR_JUMP);
}

// Tries the pattern, then the larger of x and -x, then a branch-free form, and finally a jump
// around a negation. `safe` says that target may be written before op0 is last needed. An unsigned
// result turns off the overflow trapping.
rtx expand_absolute_value(machine_mode mode, rtx op0, rtx target, int result_unsigned_p, int safe) {
  bool trapping = flag_trapv && !result_unsigned_p;
  rtx temp = expand_unop(mode, trapping ? absv_ops : abs_ops, op0, target, 0);
  if (temp) return temp;

  rtx last = chain_last_insn();
  if (has_pattern(max_ops, mode)) {
    rtx negated = expand_unop(mode, neg_ops, op0, nullptr, 0);
    if (negated) temp = expand_binop(mode, max_ops, op0, negated, target, 0, METHOD_NO_LIBCALL);
    if (temp) return temp;
    delete_insns_since(last);
  }

  // Worth it only where branches are dear. The shift spreads the sign over the whole value s, and
  // (x ^ s) - s negates when s is -1: for x = -5, 4 - (-1) = 5. For x = 5, s is 0 and nothing
  // changes.
  if (mode_class_of(mode) == MODE_INT && branch_cost >= 2) {
    rtx extended = expand_shift(RSHIFT_EXPR, mode, op0, size_constant_of_kind(int32_t(mode_bitsize(mode)) - 1, SIZETYPE),
                                nullptr, 0);
    temp = expand_binop(mode, xor_ops, extended, op0, target, 0, METHOD_ANY);
    if (temp) temp = expand_binop(mode, trapping ? subv_ops : sub_ops, temp, extended, target, 0, METHOD_ANY);
    if (temp) return temp;
  }

  // When source and target are the same pseudo the first move is a no-op, so storing early does no
  // harm.
  if (op0 == target && code_of(op0) == REG && reg_number(op0) >= first_pseudo_register) safe = 1;
  // The jump version writes the target twice and reads it in between. A volatile location or a
  // hard register must not be used that way, so a pseudo stands in and the caller gets the pseudo.
  if (!target || !safe || mode_of(target) != mode || (code_of(target) == MEM && volatile_flag(target)) ||
      (code_of(target) == REG && reg_number(target) < first_pseudo_register))
    target = gen_reg_rtx(mode);
  emit_move_insn(target, op0);
  expr_expansion_state *state = current_expr_state();
  // A stack adjustment left pending by a call must not be flushed between the jump and the label,
  // since it would then happen on one path only.
  state->defer_pop_inhibit++;
  rtx label = new_code_label();
  if (compares_directly(mode, GE))
    compare_rtx_and_jump(target, mode_constants[0][mode], GE, 0, mode, nullptr, nullptr, label);
  else
    jump_by_parts_greater(mode, 0, target, mode_constants[0][mode], label, nullptr);
  state->defer_pop_inhibit--;
  op0 = expand_unop(mode, trapping ? negv_ops : neg_ops, target, target, 0);
  if (op0 != target) emit_move_insn(target, op0);
  emit_label(label);
  return target;
}

rtx expand_complex_abs(machine_mode mode, rtx op0, rtx target, int unsigned_p) {
  mode_class cls = mode_class_of(mode);
  // The result is a real number, so its mode is that of one part and not the mode of the operand.
  // op0 must be of a complex mode.
  machine_mode part = complex_part_mode(mode, "expand_complex_abs");
  operation_table *table = !unsigned_p && flag_trapv && cls == MODE_COMPLEX_INT ? absv_ops : abs_ops;
  rtx entry_last = chain_last_insn();
  prepare_inputs(&op0, nullptr);
  if (target) target = queue_protected_rtx(target, 1);

  if (has_pattern(table, mode)) {
    bool retry = false;
    if (rtx temp = unop_by_pattern(mode, part, table, op0, target, unsigned_p, &retry)) return temp;
    if (retry) return expand_unop(mode, table, op0, nullptr, unsigned_p);
  }

  // Run twice: first for wider modes that have a pattern, and later, when cheaper ways have
  // failed, also for those with just a library routine.
  auto in_wider_mode = [&](bool with_libcall) -> rtx {
    rtx last = chain_last_insn();
    for (machine_mode wider = mode_wider(mode); wider != VOID; wider = mode_wider(wider)) {
      if (!has_pattern(table, wider) && !(with_libcall && table->by_mode[wider].libcall_symbol)) continue;
      rtx xop0 = convert_rtx_to_mode(wider, op0, unsigned_p);
      if (rtx temp = expand_complex_abs(wider, xop0, nullptr, unsigned_p))
        return narrowed_result(temp, part, cls == MODE_COMPLEX_INT, target);
      delete_insns_since(last);
    }
    return nullptr;
  };
  if (rtx temp = in_wider_mode(false)) return temp;

  // sqrt(re*re + im*im) in open code. It is not used under -ftrapv.
  if (has_pattern(sqrt_ops, part) && !flag_trapv) {
    rtx real = gen_realpart(part, op0), imag = gen_imagpart(part, op0);
    rtx sum = expand_binop(part, add_ops, expand_mult(part, real, real, nullptr, unsigned_p),
                           expand_mult(part, imag, imag, nullptr, unsigned_p), nullptr, unsigned_p, METHOD_ANY);
    if (sum) {
      if (rtx temp = expand_unop(part, sqrt_ops, sum, target, unsigned_p)) return temp;
    }
    delete_insns_since(entry_last);
  }

  if (rtx routine = table->by_mode[mode].libcall_symbol) {
    rtx value = equivalent_value(table->code, mode, op0, nullptr, false);
    if (rtx temp = emit_operation_libcall(routine, part, value, 1, op0, mode, nullptr, VOID)) return temp;
  }
  if (rtx temp = in_wider_mode(true)) return temp;
  delete_insns_since(entry_last);
  return nullptr;
}

// For callers that have already chosen a pattern. The operands are loaded as its predicates
// demand, and the result always arrives in target, through a pseudo if the pattern refuses it. A
// generator that declines is an internal error here.
void emit_unary_insn(int32_t icode, rtx target, rtx op0, rtx_code code) {
  machine_mode mode0 = insn_operand_mode(icode, 1);
  op0 = queue_protected_rtx(op0, 0);
  target = queue_protected_rtx(target, 1);
  // Extensions keep a memory operand, since an extending load can do both jobs in one insn.
  if (flag_force_mem && code != SIGN_EXTEND && code != ZERO_EXTEND) op0 = load_mem_into_reg(op0);
  if (!insn_operand_ok(icode, 1, op0)) op0 = copy_to_mode_reg(mode0, op0);
  rtx temp = target;
  if (!insn_operand_ok(icode, 0, temp) || (flag_force_mem && code_of(temp) == MEM)) temp = gen_reg_rtx(mode_of(temp));
  rtx pattern = generate_pattern(icode, temp, op0);
  if (!pattern) report_internal_abort("optabs.c", 3142, "emit_unary_insn");
  // The answer is not needed: if no note can be attached, the insns are still correct and are
  // emitted without one.
  if (code_of(pattern) == SEQUENCE && code != UNKNOWN) attach_equal_note(pattern, temp, code, op0, nullptr);
  emit_insn(pattern);
  if (temp != target) emit_move_insn(target, temp);
}

// =====================================================================
// Comparisons, conditional branches, conditional moves and traps.

int comparison_supported_p(rtx_code code, machine_mode mode, int purpose) {
  // The first mode with a compare pattern decides the answer, even if it is no; wider modes are
  // looked at only while none is found. The search mirrors the widening in
  // emit_cmp_and_jump_insn_1.
  for (; mode != VOID; mode = mode_wider(mode)) {
    if (has_pattern(cmp_ops, mode)) {
      if (purpose == COMPARE_FOR_JUMP) return branch_generator_table[code] != nullptr;
      if (purpose == COMPARE_FOR_STORE) return store_flag_code_table[code] != CODE_FOR_nothing;
      return 1;
    }
    if ((purpose == COMPARE_FOR_JUMP && has_pattern(cond_branch_ops, mode)) ||
        (purpose == COMPARE_FOR_MOVE && has_pattern(cond_move_ops, mode)) ||
        (purpose == COMPARE_FOR_STORE && has_pattern(cond_store_ops, mode)))
      return 1;
  }
  return 0;
}

// Calls a comparison routine; the result is a word-mode pseudo that holds
// a copy of its value.
static rtx call_comparison_routine(rtx routine, rtx x, rtx y, machine_mode mode) {
  // The routine is called without a result, and its value is then picked up from the register in
  // which library calls return a word. That copy must follow the call directly, before anything
  // else can use the register.
  emit_libcall_no_value(routine, libcall_const_block, word_mode, 2, x, int(mode), y, int(mode));
  rtx result = gen_reg_rtx(word_mode);
  // A copy, so that reload need not keep the return register.
  emit_move_insn(result, hard_libcall_value_reg(word_mode));
  return result;
}

// Replaces a floating comparison by a library call whose integer result is compared with zero. All
// the arguments are rewritten, so the caller goes on with an ordinary signed word comparison.
void prepare_float_lib_cmp(rtx *px, rtx *py, rtx_code *pcode, machine_mode *pmode, int *punsigned_p) {
  rtx x = queue_protected_rtx(*px, 0), y = queue_protected_rtx(*py, 0);
  machine_mode mode = *pmode;
  rtx_code code = *pcode;
  static const machine_mode table_modes[] = {HF, SF, DF, XF, TF};
  auto routine_for = [code](machine_mode m) -> rtx {
    static const rtx_code codes[] = {EQ, NE, GT, GE, LT, LE, UNORDERED};
    int row = -1, column = -1;
    for (int i = 0; i < 5; i++)
      if (table_modes[i] == m) row = i;
    for (int j = 0; j < 7; j++)
      if (codes[j] == code) column = j;
    if (row < 0) return nullptr;
    if (column < 0) report_internal_abort("optabs.c", 3284, "prepare_float_lib_cmp");
    // Each mode has seven consecutive routines in the order of `codes`. DF with LT is row 2,
    // column 4, so the symbol lies 7 * 2 + 4 = 18 places after the first.
    return libcall_symbols[LIBCALL_EQHF2 + 7 * row + column];
  };
  bool in_table = false;
  for (machine_mode m : table_modes) in_table |= m == mode;
  // A floating mode without routines of its own is widened to the next one that has a compare
  // pattern or symbol, and the call below starts again with the converted operands.
  if (!in_table) {
    machine_mode wider = mode_wider(mode);
    while (wider != VOID && !has_pattern(cmp_ops, wider) && !cmp_ops->by_mode[wider].libcall_symbol)
      wider = mode_wider(wider);
    if (wider == VOID) report_internal_abort("optabs.c", 3333, "prepare_float_lib_cmp");
    *px = convert_rtx_to_mode(wider, x, 0);
    *py = convert_rtx_to_mode(wider, y, 0);
    *pmode = wider;
    prepare_float_lib_cmp(px, py, pcode, pmode, punsigned_p);
    return;
  }
  rtx routine = routine_for(mode);
  *px = call_comparison_routine(routine, x, y, mode);
  *py = const_int_0;
  *pmode = word_mode;
  *punsigned_p = 0;
  // The routine for "unordered" answers non-zero when that is true, so the test becomes "not equal
  // to zero". The other conditions keep their code against zero.
  if (code == UNORDERED) *pcode = NE;
}

// Brings a comparison into a form the machine can do: it stays as it is, or becomes a test of a
// block-compare result or of a library routine's result. Operands, mode and possibly the code are
// rewritten in place, and the later steps must use the rewritten ones.
void prepare_cmp_insn(rtx *px, rtx *py, rtx_code *pcode, rtx size, machine_mode *pmode, int *punsigned_p,
                      int purpose) {
  machine_mode mode = *pmode;
  rtx x = *px, y = *py;
  if (mode != BLK && flag_force_mem) {
    x = load_mem_into_reg(x);
    y = load_mem_into_reg(y);
  }
  x = expensive_constant_in_reg(x, mode, COMPARE);
  y = expensive_constant_in_reg(y, mode, COMPARE);
  // Two constants would leave the compare without any operand that shows its mode, so the first is
  // put into a register of that mode.
  if (mode_of(x) == VOID && mode_of(y) == VOID) x = put_value_in_reg(mode, x);

  if (mode == BLK) {
    // Alignments are in bits, and an operand that is not a MEM counts as byte-aligned. The pattern
    // receives the smaller one in bytes: 32 and 16 bits give 2.
    unsigned align_x = code_of(x) == MEM ? mem_align(x) : 8, align_y = code_of(y) == MEM ? mem_align(y) : 8;
    unsigned align = (align_x < align_y ? align_x : align_y) / 8;
    flush_increment_queue();
    x = queue_protected_rtx(x, 0);
    y = queue_protected_rtx(y, 0);
    // A block comparison needs a length, and here it also needs the cmpstrsi pattern; there is no
    // call to fall back on at this point.
    if (!size) report_internal_abort("optabs.c", 3433, "prepare_cmp_insn");
    int32_t cmpstrsi = named_patterns.cmpstrsi;
    if (cmpstrsi == CODE_FOR_nothing) report_internal_abort("optabs.c", 3455, "prepare_cmp_insn");
    rtx result = gen_reg_rtx(insn_operand_mode(cmpstrsi, 0));
    emit_insn(generate_pattern(cmpstrsi, result, x, y, convert_rtx_to_mode(SI, size, 1), int_rtx(int32_t(align))));
    *px = result;
    *py = const_int_0;
    *pmode = mode_of(result);
    return;
  }
  *px = x;
  *py = y;
  if (comparison_supported_p(*pcode, mode, purpose)) return;
  if (mode_class_of(mode) == MODE_FLOAT) {
    prepare_float_lib_cmp(px, py, pcode, pmode, punsigned_p);
    return;
  }
  rtx routine = cmp_ops->by_mode[mode].libcall_symbol;
  if (!routine) report_internal_abort("optabs.c", 3512, "prepare_cmp_insn");
  // The comparison that follows tests 0, 1 or 2 against 1, so an unsigned code works as well as a
  // signed one. The signedness itself has to be settled by the choice of routine.
  if (*punsigned_p && ucmp_ops->by_mode[mode].libcall_symbol) routine = ucmp_ops->by_mode[mode].libcall_symbol;
  // The routine returns 0, 1 or 2 for less, equal and greater.
  *px = call_comparison_routine(routine, x, y, mode);
  *py = const_int_1;
  *pmode = word_mode;
}

rtx prepare_operand_for_insn(int32_t icode, rtx x, int k, machine_mode mode, machine_mode wider_mode,
                             int unsigned_p) {
  // The queue is resolved first, and the conversion comes before the predicate test, because the
  // predicate must judge the operand in the mode the insn will see.
  x = queue_protected_rtx(x, 0);
  if (mode != wider_mode) x = convert_rtx_between_modes(wider_mode, mode, x, unsigned_p);
  if (!insn_operand_ok(icode, k, x)) x = copy_to_mode_reg(insn_operand_mode(icode, k), x);
  return x;
}

// Emits the compare, and the branch when label is given. It tries each mode from the given one
// upward, with a combined compare-and-branch, a test against zero, then a plain compare. Finding
// nothing in any wider mode is an internal error, so the comparison must have passed
// prepare_cmp_insn.
void emit_cmp_and_jump_insn_1(rtx x, rtx y, machine_mode mode, rtx_code code, int unsigned_p, rtx label) {
  rtx test = gen_rtx_fmt_ee(code, VOID, x, y);
  machine_mode wider = mode;
  for (;;) {
    if (label && has_pattern(cond_branch_ops, wider)) {
      int32_t icode = pattern_code(cond_branch_ops, wider);
      if (insn_operand_ok(icode, 0, test)) {
        x = prepare_operand_for_insn(icode, x, 1, mode, wider, unsigned_p);
        y = prepare_operand_for_insn(icode, y, 2, mode, wider, unsigned_p);
        emit_jump_insn(generate_pattern(icode, test, x, y, label));
        return;
      }
    }
    // Zero constants are shared objects, one for each mode, so comparing pointers is enough to
    // recognise one.
    if (y == mode_constants[0][mode] && has_pattern(test_ops, wider)) {
      int32_t icode = pattern_code(test_ops, wider);
      x = prepare_operand_for_insn(icode, x, 0, mode, wider, unsigned_p);
      emit_insn(generate_pattern(icode, x));
      if (label) emit_jump_insn(branch_generator_table[code](label));
      return;
    }
    if (has_pattern(cmp_ops, wider)) {
      int32_t icode = pattern_code(cmp_ops, wider);
      x = prepare_operand_for_insn(icode, x, 0, mode, wider, unsigned_p);
      y = prepare_operand_for_insn(icode, y, 1, mode, wider, unsigned_p);
      emit_insn(generate_pattern(icode, x, y));
      if (label) emit_jump_insn(branch_generator_table[code](label));
      return;
    }
    mode_class cls = mode_class_of(mode);
    if (!widenable_class_p(cls) || (wider = mode_wider(wider)) == VOID)
      report_internal_abort("optabs.c", 3656, "emit_cmp_and_jump_insn_1");
  }
}

void emit_cmp_and_jump_insns(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode, int unsigned_p, rtx label) {
  // Swapping changes the condition (a < b becomes b > a). Without a label, the user of the
  // condition codes would not learn of the change, so a caller that only compares must pass
  // operands already in canonical order.
  if (swap_commutative_operands_p(x, y)) {
    if (!label) report_internal_abort("optabs.c", 3711, "emit_cmp_and_jump_insns");
    std::swap(x, y);
    code = swap_condition(code);
  }
  flush_increment_queue();
  // The code is made unsigned after the swap and before the preparation, so both the check for
  // support and the branch see the final condition.
  if (unsigned_p) code = unsigned_condition(code);
  prepare_cmp_insn(&x, &y, &code, size, &mode, &unsigned_p, COMPARE_FOR_JUMP);
  emit_cmp_and_jump_insn_1(x, y, mode, code, unsigned_p, label);
}

void emit_compare_insn(rtx x, rtx y, rtx_code code, rtx size, machine_mode mode, int unsigned_p) {
  // Emits only the compare and leaves the use of the condition codes to the caller. The null label
  // means that the operands must not need swapping.
  emit_cmp_and_jump_insns(x, y, code, size, mode, unsigned_p, nullptr);
}

void emit_computed_jump(rtx address) {
  int32_t indirect_jump = named_patterns.indirect_jump;
  // The pattern is required by what follows; the test only decides whether the address must first
  // be loaded into a register it accepts.
  if (indirect_jump != CODE_FOR_nothing && !insn_operand_ok(indirect_jump, 0, address))
    address = copy_to_mode_reg(SI, address);
  emit_jump_insn(generate_pattern(indirect_jump, address));
  // Nothing falls through an indirect jump, and the barrier records that for the flow analysis.
  emit_barrier();
}

int can_move_conditionally_p(machine_mode mode) { return cond_move_code_table[mode] != CODE_FOR_nothing; }

// Answers null when the machine has no conditional move for the mode, when the comparison cannot
// be kept in the wanted form, or when the generator declines. The caller must then use a branch
// instead. op2 is the value taken when the condition holds.
rtx expand_conditional_move(rtx target, rtx_code code, rtx op0, rtx op1, machine_mode compare_mode, rtx op2, rtx op3,
                            machine_mode mode, int unsigned_p) {
  if (swap_commutative_operands_p(op0, op1)) {
    std::swap(op0, op1);
    code = swap_condition(code);
  }
  // Tests against zero are the cheaper form: for signed integers x < 1 is x <= 0, and x > -1 is x
  // >= 0.
  if (code == LT && op1 == const_int_1) {
    code = LE;
    op1 = const_int_0;
  } else if (code == GT && op1 == const_int_m1) {
    code = GE;
    op1 = const_int_0;
  }
  if (compare_mode == VOID) compare_mode = mode_of(op0);
  if (swap_commutative_operands_p(op2, op3)) {
    // Exchanging the two values needs the opposite condition. If that cannot be stated, as can
    // happen with unordered floating operands, the reversal is UNKNOWN and the order stays.
    rtx_code reversed = comparison_code_reversed_parts(code, op0, op1, nullptr);
    if (reversed != UNKNOWN) {
      std::swap(op2, op3);
      code = reversed;
    }
  }
  if (mode == VOID) mode = mode_of(op2);
  int32_t icode = cond_move_code_table[mode];
  if (icode == CODE_FOR_nothing) return nullptr;
  if (flag_force_mem) {
    op2 = load_mem_into_reg(op2);
    op3 = load_mem_into_reg(op3);
  }
  target = target ? queue_protected_rtx(target, 1) : gen_reg_rtx(mode);
  flush_increment_queue();
  op2 = queue_protected_rtx(op2, 0);
  op3 = queue_protected_rtx(op3, 0);
  rtx subtarget = insn_operand_ok(icode, 0, target) ? target : gen_reg_rtx(mode);
  if (!insn_operand_ok(icode, 2, op2)) op2 = copy_to_mode_reg(insn_operand_mode(icode, 2), op2);
  if (!insn_operand_ok(icode, 3, op3)) op3 = copy_to_mode_reg(insn_operand_mode(icode, 3), op3);
  rtx comparison = compare_rtx_values(op0, op1, code, unsigned_p, compare_mode, nullptr);
  // compare_rtx_values may fold the comparison to a constant or change its code. The pattern was
  // chosen for exactly this condition, so any other outcome is refused.
  if (!comparison || code_of(comparison) != code) return nullptr;
  rtx pattern = generate_pattern(icode, subtarget, comparison, op2, op3);
  if (!pattern) return nullptr;
  emit_insn(pattern);
  if (subtarget != target) convert_move(target, subtarget, 0);
  return target;
}

// The answer is a detached chain with the compare followed by the trap, which the caller must
// emit. Null means that the machine cannot do it; the compare is then dropped with the sequence.
rtx make_conditional_trap(rtx_code code, rtx op1, rtx op2, rtx trap_code) {
  machine_mode mode = mode_of(op1);
  if (mode == VOID || !has_pattern(cmp_ops, mode)) return nullptr;
  push_insn_sequence();
  emit_insn(generate_pattern(pattern_code(cmp_ops, mode), op1, op2));
  // The template is reused, so its code is set immediately before the generator runs. Its operands
  // stay empty, since the condition refers to the compare just emitted.
  put_code(conditional_trap_template, code);
  int32_t conditional_trap = named_patterns.conditional_trap;
  rtx pattern =
      conditional_trap != CODE_FOR_nothing ? generate_pattern(conditional_trap, conditional_trap_template, trap_code) : nullptr;
  rtx insns = nullptr;
  if (pattern) {
    emit_insn(pattern);
    insns = chain_first_insn();
  }
  pop_insn_sequence();
  return insns;
}

// =====================================================================
// Add, move and conversion helpers.

static bool three_operands_ok(int32_t icode, rtx a, rtx b, rtx c) {
  return insn_operand_ok(icode, 0, a) && insn_operand_ok(icode, 1, b) && insn_operand_ok(icode, 2, c);
}

static rtx gen_two_operand(operation_table *table, rtx x, rtx y, const char *function) {
  int32_t icode = pattern_code(table, mode_of(x));
  // The operation is x = x op y, so x is tested both as result and as first input. This variant
  // treats a refusal as an error; callers that are unsure ask have_add2_insn or have_sub2_insn
  // first.
  if (icode == CODE_FOR_nothing || !three_operands_ok(icode, x, x, y)) report_internal_abort("optabs.c", 4162, function);
  return generate_pattern(icode, x, x, y);
}

static rtx make_three_operand(operation_table *table, rtx r0, rtx r1, rtx c) {
  int32_t icode = pattern_code(table, mode_of(r0));
  // The variant for callers that can cope with a refusal: null if there is no pattern or if an
  // operand does not fit as it stands. Nothing is loaded into registers here.
  if (icode == CODE_FOR_nothing || !three_operands_ok(icode, r0, r1, c)) return nullptr;
  return generate_pattern(icode, r0, r1, c);
}

static int have_two_operand(operation_table *table, rtx x, rtx y, const char *function) {
  // x must be something with a mode, since the pattern is looked up by it. A constant as
  // destination is a caller's error and not a "no".
  if (mode_of(x) == VOID) report_internal_abort("optabs.c", 4200, function);
  int32_t icode = pattern_code(table, mode_of(x));
  return icode != CODE_FOR_nothing && three_operands_ok(icode, x, x, y);
}

rtx gen_add2_insn(rtx x, rtx y) { return gen_two_operand(add_ops, x, y, "gen_add2_insn"); }
rtx make_add3_insn(rtx r0, rtx r1, rtx c) { return make_three_operand(add_ops, r0, r1, c); }
int have_add2_insn(rtx x, rtx y) { return have_two_operand(add_ops, x, y, "have_add2_insn"); }
rtx gen_sub2_insn(rtx x, rtx y) { return gen_two_operand(sub_ops, x, y, "gen_sub2_insn"); }
rtx make_sub3_insn(rtx r0, rtx r1, rtx c) { return make_three_operand(sub_ops, r0, r1, c); }
int have_sub2_insn(rtx x, rtx y) { return have_two_operand(sub_ops, x, y, "have_sub2_insn"); }

// A condition-code value re-expressed in another mode for a move.
static rtx cc_in_mode(machine_mode mode, rtx x) {
  // During reload no new register may be made, so only a direct low part or a rewritten memory
  // reference will do.
  if (!reload_running) return gen_lowpart(mode, x);
  if (rtx low = gen_lowpart_common(mode, x)) return low;
  if (code_of(x) != MEM) report_internal_abort("optabs.c", 4280, "gen_move_insn");
  // A new MEM at the same address takes the other mode. Reload may have recorded replacements
  // inside the old MEM, and these must be copied so that the new one receives them too.
  rtx mem = replace_mem_address_unchecked(x, mem_address(x));
  put_mode(mem, mode);
  copy_replacements(x, mem);
  return mem;
}

rtx gen_move_insn(rtx x, rtx y) {
  // A constant source has no mode, so the destination's is preferred and the source's serves when
  // the destination has none.
  machine_mode mode = mode_of(x) != VOID ? mode_of(x) : mode_of(y);
  if (mode_class_of(mode) == MODE_CC && !has_pattern(move_ops, mode)) {
    machine_mode substitute = CC;
    // A special condition-code mode borrows the move of plain CC when there is one. Otherwise the
    // narrowest integer mode of equal size carries the bits.
    if (mode == CC || !has_pattern(move_ops, CC)) {
      substitute = VOID;
      for (machine_mode m = QI; m != VOID; m = mode_wider(m))
        if (mode_size(m) == mode_size(mode)) {
          substitute = m;
          break;
        }
      if (substitute == VOID) report_internal_abort("optabs.c", 4262, "gen_move_insn");
    }
    return generate_pattern(pattern_code(move_ops, substitute), cc_in_mode(substitute, x), cc_in_mode(substitute, y));
  }
  // Other moves may take several insns. They are collected in a sequence and returned without
  // being emitted.
  push_insn_sequence();
  emit_move_insn_1(x, y);
  rtx sequence = pending_insns_as_sequence();
  pop_insn_sequence();
  return sequence;
}

void emit_clear_insn(rtx x) { emit_move_insn(x, const_int_0); }
void emit_set_one_insn(rtx x) { emit_move_insn(x, const_int_1); }

rtx truncate_float_value(rtx x) { return expand_unop(mode_of(x), ftrunc_ops, x, gen_reg_rtx(mode_of(x)), 0); }

// 2 to the power n as a floating constant of the mode.
static rtx power_of_two_constant(int n, machine_mode mode) {
  real_value one;
  // Starts from 1 and scales the exponent, so the constant is exact for any n within the range of
  // the mode.
  ereal_from_int(&one, 1, 0, mode);
  return const_double_from_real(real_times_pow2(one, n), mode);
}

static rtx integer_to_float_routine(machine_mode float_mode, machine_mode int_mode) {
  static const machine_mode floats[] = {SF, DF, XF, TF};
  static const machine_mode ints[] = {SI, DI, TI};
  for (int f = 0; f < 4; f++)
    for (int i = 0; i < 3; i++)
      if (floats[f] == float_mode && ints[i] == int_mode) return libcall_symbols[LIBCALL_FLOATSISF + 3 * f + i];
  report_internal_abort("optabs.c", 4537, "expand_float");
}

// Converts an integer into floating point. It looks for a pattern, possibly through a wider mode
// on either side, then adjusts a signed conversion for unsigned input, and finally calls the
// library. `from` must have a mode, so constants have to be loaded first.
void expand_float(rtx to, rtx from, int unsigned_p) {
  machine_mode to_mode = mode_of(to), from_mode = mode_of(from);
  if (from_mode == VOID) report_internal_abort("optabs.c", 4362, "expand_float");
  rtx target = to;

  for (machine_mode imode = from_mode; imode != VOID; imode = mode_wider(imode)) {
    for (machine_mode fmode = to_mode; fmode != VOID; fmode = mode_wider(fmode)) {
      // An intermediate floating mode must hold the integer exactly. Otherwise the value would be
      // rounded once into that mode and again on the way to the target.
      if (fmode != to_mode && significand_size(fmode) < int(mode_bitsize(from_mode))) continue;
      int use_unsigned = unsigned_p;
      int32_t icode = float_insn_code(fmode, imode, unsigned_p);
      // An unsigned value extended with zeros into a wider integer mode is never negative there,
      // so a signed conversion gives the right result. In the value's own mode this would be wrong
      // for a set top bit.
      if (icode == CODE_FOR_nothing && imode != from_mode && unsigned_p) {
        icode = float_insn_code(fmode, imode, 0);
        use_unsigned = 0;
      }
      if (icode == CODE_FOR_nothing) continue;
      to = queue_protected_rtx(to, 1);
      from = queue_protected_rtx(from, 0);
      if (imode != from_mode) from = convert_rtx_to_mode(imode, from, unsigned_p);
      if (fmode != to_mode) target = gen_reg_rtx(fmode);
      emit_unary_insn(icode, target, from, use_unsigned ? UNSIGNED_FLOAT : FLOAT);
      if (target != to) convert_move(to, target, 0);
      return;
    }
  }

  // Only a signed conversion is left, which reads a set top bit as 2^n too little. The code
  // emitted below corrects the result for such values at run time.
  if (unsigned_p) {
    rtx label = new_code_label();
    flush_increment_queue();
    machine_mode fmode = to_mode;
    // Prefers a floating mode with more bits than the integer if it can be converted to. If there
    // is none, the target's own mode is kept and the rounding needs the care taken below.
    for (machine_mode m = to_mode; m != VOID; m = mode_wider(m))
      if (mode_bitsize(m) > mode_bitsize(from_mode) && float_insn_code(m, from_mode, 0) != CODE_FOR_nothing) {
        fmode = m;
        break;
      }
    if (code_of(to) == REG && reg_number(to) >= first_pseudo_register && mode_of(to) == fmode)
      target = to;
    else
      target = gen_reg_rtx(fmode);
    // Compares the precision of the floating mode with the width of the integer. With a 24-bit
    // significand and a 32-bit integer, 25 < 32 takes the halving path; with 53 bits the sum with
    // 2^n is exact enough and the second path is used.
    if (int(significand_size(fmode)) + 1 < int(mode_bitsize(from_mode))) {
      // Halve the value, keeping its low bit for the rounding, convert and
      // double: a direct conversion of the top bit would round twice.
      rtx negative = new_code_label();
      flush_pending_stack_adjust();
      emit_cmp_and_jump_insns(from, mode_constants[0][from_mode], LT, nullptr, from_mode, 0, negative);
      expand_float(target, from, 0);
      emit_jump_insn(gen_jump(label));
      emit_barrier();
      emit_label(negative);
      rtx low_bit = expand_binop(from_mode, and_ops, from, const_int_1, nullptr, 1, METHOD_ANY);
      rtx half = expand_shift(RSHIFT_EXPR, from_mode, from, size_constant_of_kind(1, SIZETYPE), nullptr, 1);
      // Example with a 24-bit significand and 0x80000081: the half is 0x40000040, a tie that would
      // round down to 0x40000000. With the low bit kept it is 0x40000041, which rounds up to
      // 0x40000080, and doubling gives the correct 0x80000100.
      rtx rounded = expand_binop(from_mode, ior_ops, half, low_bit, nullptr, 1, METHOD_ANY);
      expand_float(target, rounded, 0);
      rtx doubled = expand_binop(fmode, add_ops, target, target, target, 0, METHOD_ANY);
      if (doubled != target) emit_move_insn(target, doubled);
    } else {
      expand_float(target, from, 0);
      flush_pending_stack_adjust();
      // Non-negative input is already right. For the rest the signed result is 2^n too small: with
      // n = 32, 0xFFFFFFFF converts to -1, and adding 4294967296 gives 4294967295.
      emit_cmp_and_jump_insns(from, mode_constants[0][from_mode], GE, nullptr, from_mode, 0, label);
      rtx offset = power_of_two_constant(int(mode_bitsize(from_mode)), fmode);
      rtx sum = expand_binop(fmode, add_ops, target, offset, target, 0, METHOD_ANY);
      if (sum != target) emit_move_insn(target, sum);
    }
    flush_pending_stack_adjust();
    emit_label(label);
  } else {
    to = queue_protected_rtx(to, 1);
    from = queue_protected_rtx(from, 0);
    // The library has no routines for integers below a word, so these are widened first. Sign
    // extension is right because unsigned input took the branch above.
    if (mode_bitsize(mode_of(from)) < 32) from = convert_rtx_to_mode(SI, from, 0);
    if (flag_force_mem) from = load_mem_into_reg(from);
    rtx routine = integer_to_float_routine(to_mode, mode_of(from));
    push_insn_sequence();
    rtx value = emit_libcall_with_value(routine, nullptr, libcall_const, to_mode, 1, from, int(mode_of(from)));
    rtx insns = chain_first_insn();
    pop_insn_sequence();
    if (value) emit_libcall_sequence(insns, target, value, gen_rtx_fmt_e(FLOAT, to_mode, from));
  }

  // Reached when the value was computed in a separate register, either for lack of a suitable `to`
  // or in a wider mode, where the conversion does the final rounding.
  if (target != to) {
    if (mode_of(target) == mode_of(to))
      emit_move_insn(to, target);
    else
      convert_move(to, target, 0);
  }
}

static rtx float_to_integer_routine(machine_mode float_mode, machine_mode int_mode, int unsigned_p) {
  static const machine_mode floats[] = {SF, DF, XF, TF};
  static const machine_mode ints[] = {SI, DI, TI};
  for (int f = 0; f < 4; f++)
    for (int i = 0; i < 3; i++)
      if (floats[f] == float_mode && ints[i] == int_mode)
        return libcall_symbols[(unsigned_p ? LIBCALL_FIXUNSSFSI : LIBCALL_FIXSFSI) + 3 * f + i];
  report_internal_abort("optabs.c", 4886, "expand_fix");
}

// Converts floating point to an integer, rounding toward zero. It tries patterns, also through
// wider modes, then splits the range for unsigned results, then goes through a word for narrow
// results, and finally calls the library.
void expand_fix(rtx to, rtx from, int unsigned_p) {
  machine_mode to_mode = mode_of(to), from_mode = mode_of(from);

  for (machine_mode fmode = from_mode; fmode != VOID; fmode = mode_wider(fmode)) {
    for (machine_mode imode = to_mode; imode != VOID; imode = mode_wider(imode)) {
      int must_truncate = 0;
      int use_unsigned = unsigned_p;
      int32_t icode = fix_insn_code(imode, fmode, unsigned_p, &must_truncate);
      // A wider signed integer can hold each value of the narrower unsigned mode, so the signed
      // pattern is enough there, and the low part is the result.
      if (icode == CODE_FOR_nothing && imode != to_mode && unsigned_p) {
        icode = fix_insn_code(imode, fmode, 0, &must_truncate);
        use_unsigned = 0;
      }
      if (icode == CODE_FOR_nothing) continue;
      rtx target = to;
      to = queue_protected_rtx(to, 1);
      from = queue_protected_rtx(from, 0);
      if (fmode != from_mode) from = convert_rtx_to_mode(fmode, from, 0);
      // This pattern is specified only for values without a fraction, so the fraction is removed
      // first.
      if (must_truncate) from = truncate_float_value(from);
      if (imode != to_mode) target = gen_reg_rtx(imode);
      emit_unary_insn(icode, target, from, use_unsigned ? UNSIGNED_FIX : FIX);
      if (target != to) convert_move(to, target, unsigned_p);
      return;
    }
  }

  if (unsigned_p && mode_bitsize(to_mode) <= 32) {
    for (machine_mode fmode = from_mode; fmode != VOID; fmode = mode_wider(fmode)) {
      // The floating mode must have more bits than the integer and a signed conversion to it. The
      // first such mode starting from the source's own is used, and the value is widened to it if
      // they differ.
      int must_truncate = 0;
      if (mode_bitsize(fmode) <= mode_bitsize(to_mode) ||
          fix_insn_code(to_mode, fmode, 0, &must_truncate) == CODE_FOR_nothing)
        continue;
      // Values from 2^(n-1) up are converted less 2^(n-1), and the top
      // bit is set again.
      int n = int(mode_bitsize(to_mode));
      // For n = 32 the limit is 2147483648. An input of 3000000000 is reduced to 852516352,
      // converted as a signed value, and the xor with 0x80000000 brings it back to 3000000000.
      rtx limit = power_of_two_constant(n - 1, fmode);
      rtx big = new_code_label(), done = new_code_label();
      flush_increment_queue();
      to = queue_protected_rtx(to, 1);
      from = queue_protected_rtx(from, 0);
      if (flag_force_mem) from = load_mem_into_reg(from);
      if (fmode != from_mode) from = convert_rtx_to_mode(fmode, from, 0);
      flush_pending_stack_adjust();
      emit_cmp_and_jump_insns(from, limit, GE, nullptr, fmode, 0, big);
      expand_fix(to, from, 0);
      emit_jump_insn(gen_jump(done));
      emit_barrier();
      emit_label(big);
      rtx reduced = expand_binop(fmode, sub_ops, from, limit, nullptr, 0, METHOD_ANY);
      expand_fix(to, reduced, 0);
      // The constant is reduced to the width of to_mode, so that it has the sign-extended form
      // constants of that mode must have. The xor works as an addition here, because the converted
      // remainder has a clear top bit.
      rtx top_bit = gen_rtx_CONST_INT(VOID, truncate_to_mode_width(int32_t(uint32_t(1) << (n - 1)), to_mode));
      rtx value = expand_binop(to_mode, xor_ops, to, top_bit, to, 1, METHOD_ANY);
      if (value != to) emit_move_insn(to, value);
      emit_label(done);
      // The result is set on two paths, so neither store describes it alone. The self-move after
      // the join carries the note with the value of the whole conversion.
      if (has_pattern(move_ops, to_mode)) {
        rtx copy = emit_move_insn(to, to);
        set_unique_reg_note(copy, REG_EQUAL, gen_rtx_fmt_e(UNSIGNED_FIX, to_mode, copy_rtx(from)));
      }
      return;
    }
  }

  // There are no routines for results below a word. Each value of the narrow mode fits in a word,
  // so the conversion is repeated for SI and cut down.
  if (mode_bitsize(to_mode) < 32) {
    rtx word = gen_reg_rtx(SI);
    expand_fix(word, from, unsigned_p);
    convert_move(to, word, 0);
    return;
  }
  rtx routine = float_to_integer_routine(from_mode, to_mode, unsigned_p);
  to = queue_protected_rtx(to, 1);
  from = queue_protected_rtx(from, 0);
  if (flag_force_mem) from = load_mem_into_reg(from);
  push_insn_sequence();
  rtx value = emit_libcall_with_value(routine, nullptr, libcall_const, to_mode, 1, from, int(from_mode));
  rtx insns = chain_first_insn();
  pop_insn_sequence();
  // The note records the conversion as its value, so an equal conversion later can reuse this
  // result instead of calling again.
  if (value) emit_libcall_sequence(insns, to, value, gen_rtx_fmt_e(unsigned_p ? UNSIGNED_FIX : FIX, to_mode, from));
}
