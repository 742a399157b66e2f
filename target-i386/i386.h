// The i386 target: its command-line switches and options, the processors
// it tunes for with their cost tables and tuning masks, the option
// processing that settles every target setting once per run, and the
// services the rest of the compiler asks of the target description.
#ifndef QUELM_TARGET_I386_I386_H
#define QUELM_TARGET_I386_I386_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"
#include "target-i386/insn-codes.h"
#include "target-i386/i386-address.h"
#include "target-i386/i386-args.h"
#include "target-i386/i386-builtins.h"
#include "target-i386/i386-frame.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386-regclass.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
enum rtx_code : uint16_t;     // rtl/rtl.h

// ---------------------------------------------------------------------
// target_flags: the flag word of the -m switches.

extern uint32_t target_flags;

constexpr int MASK_80387 = 1 << 0;                     // the 387 may be used
constexpr int MASK_RTD = 1 << 1;                       // callee pops its arguments
constexpr int MASK_ALIGN_DOUBLE = 1 << 2;              // double-word alignment of doubles
constexpr int MASK_SVR3_SHLIB = 1 << 3;
constexpr int MASK_IEEE_FP = 1 << 4;                   // IEEE-conformant compares
constexpr int MASK_FLOAT_RETURNS = 1 << 5;             // floating values return in st(0)
constexpr int MASK_NO_FANCY_MATH_387 = 1 << 6;         // no sin, cos, sqrt from the 387
constexpr int MASK_OMIT_LEAF_FRAME_POINTER = 1 << 7;
constexpr int MASK_STACK_PROBE = 1 << 8;
constexpr int MASK_NO_ALIGN_STROPS = 1 << 9;
constexpr int MASK_INLINE_ALL_STROPS = 1 << 10;
constexpr int MASK_NO_PUSH_ARGS = 1 << 11;
constexpr int MASK_ACCUMULATE_OUTGOING_ARGS = 1 << 12;
constexpr int MASK_ACCUMULATE_OUTGOING_ARGS_SET = 1 << 13;  // chosen explicitly
constexpr int MASK_MMX = 1 << 14;
constexpr int MASK_MMX_SET = 1 << 15;
constexpr int MASK_SSE = 1 << 16;
constexpr int MASK_SSE_SET = 1 << 17;
constexpr int MASK_SSE2 = 1 << 18;
constexpr int MASK_SSE2_SET = 1 << 19;
constexpr int MASK_3DNOW = 1 << 20;
constexpr int MASK_3DNOW_SET = 1 << 21;
constexpr int MASK_3DNOW_A = 1 << 22;
constexpr int MASK_3DNOW_A_SET = 1 << 23;
constexpr int MASK_128BIT_LONG_DOUBLE = 1 << 24;
constexpr int MASK_64BIT = 1 << 25;
constexpr int MASK_NO_RED_ZONE = 1 << 26;
constexpr int MASK_NOP_FUN_DLLIMPORT = 1 << 27;
constexpr int MASK_MS_BITFIELD_LAYOUT = 1 << 28;

// The flags of the default row: 80387, align-double, ieee-fp,
// fp-ret-in-387, stack-arg-probe.
constexpr int TARGET_DEFAULT_FLAGS =
    MASK_80387 | MASK_ALIGN_DOUBLE | MASK_IEEE_FP | MASK_FLOAT_RETURNS | MASK_STACK_PROBE;
static_assert(TARGET_DEFAULT_FLAGS == 0x135);

inline bool target_flag_p(int mask) { return (target_flags & static_cast<uint32_t>(mask)) != 0; }

// The -m switch table and the table of -m options with a value.
struct target_switch_entry {
  const char *name;
  int value;                    // > 0 ORed in, < 0 the bits of -value cleared
  const char *help;             // "" never listed, null undocumented
};
struct target_value_option_entry {
  const char *prefix;
  const char **variable;        // receives the text after the prefix
  const char *help;
};
constexpr int TARGET_SWITCH_COUNT = 68;
constexpr int TARGET_VALUE_OPTION_COUNT = 13;
extern const target_switch_entry target_switch_table[TARGET_SWITCH_COUNT];
extern const target_value_option_entry target_value_option_table[TARGET_VALUE_OPTION_COUNT];

// The texts of the -m options with a value (null when not given).
extern const char *ix86_cpu_string;
extern const char *ix86_fpmath_string;
extern const char *ix86_arch_string;
extern const char *ix86_regparm_string;
extern const char *ix86_align_loops_string;
extern const char *ix86_align_jumps_string;
extern const char *ix86_align_funcs_string;
extern const char *ix86_preferred_stack_boundary_string;
extern const char *ix86_branch_cost_string;
extern const char *ix86_cmodel_string;
extern const char *ix86_asm_string;
extern const char *debug_arg_switch;    // -mdebug-arg: trace argument passing
extern const char *debug_addr_switch;   // -mdebug-addr: trace address checks

// ---------------------------------------------------------------------
// Processors, settings and costs.

enum processor_type {
  PROCESSOR_I386,
  PROCESSOR_I486,
  PROCESSOR_PENTIUM,
  PROCESSOR_PENTIUMPRO,
  PROCESSOR_K6,
  PROCESSOR_ATHLON,
  PROCESSOR_PENTIUM4,
  PROCESSOR_MAX
};

enum { FPMATH_387 = 1, FPMATH_SSE = 2 };          // bits of fpmath_units
enum { CODE_MODEL_32, CODE_MODEL_SMALL, CODE_MODEL_KERNEL, CODE_MODEL_MEDIUM, CODE_MODEL_LARGE };
enum { ASM_ATT = 0, ASM_INTEL = 1 };

extern processor_type tune_processor;   // the processor the code is tuned for
extern processor_type arch_processor;   // the processor whose instructions may be used
extern int fpmath_units;
extern int code_model;
extern int asm_dialect;
extern int regparm_count;               // integer argument registers, 0-3
extern int preferred_stack_boundary;    // in bits
extern int branch_cost;                 // 0-5
extern int prefetch_sse;
extern char internal_label_prefix[16];  // "*L"
extern int internal_label_prefix_length;

// Costs of one processor.  The operation costs are in units of one simple
// instruction; the move costs are relative to a register move of 2.
struct processor_cost_table {
  int32_t add_cost;
  int32_t lea_cost;
  int32_t shift_var_cost;
  int32_t shift_const_cost;
  int32_t mult_init_cost;
  int32_t mult_bit_cost;
  int32_t divide_cost;
  int32_t movsx_cost;
  int32_t movzx_cost;
  int32_t large_insn_length;
  int32_t move_ratio;
  int32_t movzbl_load_cost;
  int32_t int_load_cost[3];       // QI, HI, SI
  int32_t int_store_cost[3];
  int32_t fp_move_cost;
  int32_t fp_load_cost[3];        // SF, DF, XF
  int32_t fp_store_cost[3];
  int32_t mmx_move_cost;
  int32_t mmx_load_cost[2];       // 4, 8 bytes
  int32_t mmx_store_cost[2];
  int32_t sse_move_cost;
  int32_t sse_load_cost[3];       // 4, 8, 16 bytes
  int32_t sse_store_cost[3];
  int32_t mmxsse_to_integer_cost;
  int32_t prefetch_block_bytes;
  int32_t simultaneous_prefetches;
};
static_assert(sizeof(processor_cost_table) == 40 * sizeof(int32_t));

extern const processor_cost_table processor_cost_tables[PROCESSOR_MAX];
extern const processor_cost_table processor_size_costs;
extern const processor_cost_table *active_cost_table;

// One row per processor: its costs, flags it sets and clears, and its
// default alignments (bytes; 0 leaves them to option post-processing) and
// branch cost.
struct processor_costs_row {
  const processor_cost_table *cost;
  int set_flags;
  int clear_flags;
  int loop_alignment;
  int loop_max_skip;
  int jump_alignment;
  int jump_max_skip;
  int function_alignment;
  int branch_cost;
};
extern const processor_costs_row processor_costs_rows[PROCESSOR_MAX];

// The processor names of -march= and -mcpu=, with the instruction sets
// they bring.
enum {
  PTA_SSE = 1,
  PTA_SSE2 = 2,
  PTA_MMX = 4,
  PTA_PREFETCH_SSE = 8,
  PTA_3DNOW = 16,
  PTA_3DNOW_A = 64
};
struct processor_alias_entry {
  const char *name;
  processor_type processor;
  int isa;                      // PTA_* bits
};
constexpr int PROCESSOR_ALIAS_COUNT = 18;
extern const processor_alias_entry processor_alias_table[PROCESSOR_ALIAS_COUNT];

// Tuning masks: bit N stands for processor N.
constexpr uint32_t processor_bit(processor_type p) { return 1u << p; }
constexpr uint32_t m_386 = processor_bit(PROCESSOR_I386);
constexpr uint32_t m_486 = processor_bit(PROCESSOR_I486);
constexpr uint32_t m_pent = processor_bit(PROCESSOR_PENTIUM);
constexpr uint32_t m_ppro = processor_bit(PROCESSOR_PENTIUMPRO);
constexpr uint32_t m_k6 = processor_bit(PROCESSOR_K6);
constexpr uint32_t m_athlon = processor_bit(PROCESSOR_ATHLON);
constexpr uint32_t m_pent4 = processor_bit(PROCESSOR_PENTIUM4);

constexpr uint32_t tune_use_leave = m_386 | m_k6 | m_athlon;
constexpr uint32_t tune_push_memory = m_386 | m_k6 | m_athlon | m_pent4;
constexpr uint32_t tune_zero_extend_with_and = m_486 | m_pent;
constexpr uint32_t tune_movx = m_ppro | m_athlon | m_pent4;
constexpr uint32_t tune_shift1_as_add = ~m_386;
constexpr uint32_t tune_unroll_strlen = m_486 | m_pent | m_ppro | m_athlon | m_k6;
constexpr uint32_t arch_cmove = m_ppro | m_athlon | m_pent4;
constexpr uint32_t tune_pc_thunk = m_athlon | m_k6 | m_ppro | m_pent4;
constexpr uint32_t tune_use_sahf = m_ppro | m_k6 | m_pent4;
constexpr uint32_t tune_partial_reg_stall = m_ppro;
constexpr uint32_t tune_use_loop_insn = m_k6;
constexpr uint32_t tune_fp_integer_operand = ~(m_pent | m_ppro | m_athlon);
constexpr uint32_t tune_zero_with_mov = m_k6;
constexpr uint32_t tune_use_cltd = ~(m_pent | m_k6);
constexpr uint32_t tune_read_modify_write = ~m_pent;
constexpr uint32_t tune_read_modify = ~(m_pent | m_ppro);
constexpr uint32_t tune_split_long_moves = m_ppro;
constexpr uint32_t tune_promote_qimode = m_k6 | m_pent | m_386 | m_486;
constexpr uint32_t tune_single_stringop = m_386 | m_pent4;
constexpr uint32_t tune_qimode_math = ~0u;
constexpr uint32_t tune_promote_qi_regs = 0;
constexpr uint32_t tune_himode_math = ~m_ppro;
constexpr uint32_t tune_promote_hi_regs = m_ppro;
constexpr uint32_t tune_keep_sub_esp_4 = m_athlon | m_ppro | m_pent4;
constexpr uint32_t tune_keep_sub_esp_8 = m_athlon | m_ppro | m_386 | m_486 | m_pent4;
constexpr uint32_t tune_keep_add_esp_4 = m_athlon | m_k6 | m_pent4;
constexpr uint32_t tune_keep_add_esp_8 = m_athlon | m_ppro | m_k6 | m_386 | m_486 | m_pent4;
constexpr uint32_t tune_integer_dfmode_moves = ~(m_athlon | m_pent4);
constexpr uint32_t tune_partial_reg_dependency = m_athlon | m_pent4;
constexpr uint32_t tune_accumulate_outgoing_args = m_athlon | m_pent4 | m_ppro;
constexpr uint32_t tune_prologue_using_move = m_athlon | m_pent4 | m_ppro;
constexpr uint32_t tune_epilogue_using_move = m_athlon | m_pent4 | m_ppro;
constexpr uint32_t tune_avoid_lea = m_pent4;
constexpr uint32_t arch_always_fancy_math_387 = m_pent | m_ppro | m_athlon | m_pent4;

// Whether the processor tuned for (or, for the arch_ masks, the one whose
// instructions are used) is in a tuning mask.
bool tune_mask_p(uint32_t mask);
bool arch_mask_p(uint32_t mask);

// ---------------------------------------------------------------------
// Option processing.

// Target defaults of an optimisation level, before the command line is
// read.
void ix86_optimization_defaults(int level, int size);
// Validates and applies the -m options and the processor tuning; the first
// step of option post-processing.
void ix86_process_target_options();
// Puts every target setting back to its initial value.
void ix86_reset_target_options();

// ---------------------------------------------------------------------
// Services of the target description to the rest of the compiler: the
// classes of the 387 and SSE constants of the G and H constraints and
// whether an rtx mentions a symbol or label (i386-predicates.cc), the
// switch of the 387 control word to truncation (i386-output.cc), and the
// test of symbolic displacements in position-independent code, which
// answers 0: option processing turns -fpic off on this target (i386.cc).

int classify_387_constant(rtx x);
int classify_sse_constant(rtx x);
void emit_387_truncating_cw(rtx saved_slot, rtx truncating_slot);
int mentions_symbolic_reference_p(rtx x);
int valid_pic_displacement_p(rtx x);

// A floating comparison as flag tests: the bypass test, the first test
// and the second test (UNKNOWN when absent); and the integer code that
// tests the same flags as a floating code.
void ix86_fp_comparison_codes(rtx_code code, rtx_code *bypass, rtx_code *first, rtx_code *second);
rtx_code ix86_fp_code_as_int_code(rtx_code code);

// The insn pattern table and its operand rows, indexed by insn code; both
// are generated from the machine description, as are the insn codes
// (CODE_FOR_<name>, CODE_FOR_nothing) of target-i386/insn-codes.h.
struct operand_table_row {
  int (*predicate)(rtx operand, machine_mode mode);  // null when none is given
  const char *constraint;                            // "" when none
  uint16_t operand_mode;                             // VOID takes the operand's own mode
  uint8_t strict_low;
  uint8_t eliminable;
};
struct insn_table_row {
  const char *name;
  const void *output;
  // The generator (gen_<name>, taking the row's operands less its
  // scratches); null for "*" patterns, split and peephole2 rows.
  const void *generator;
  const operand_table_row *operand_rows;
  int8_t n_operands;
  uint8_t n_dups;
  uint8_t n_alternatives;
  uint8_t output_kind;
};
extern const insn_table_row insn_pattern_table[];
extern const operand_table_row insn_operand_table[];
// Enters the insn codes of the named patterns whose conditions hold into
// the operation tables (expand/optabs.h), which must exist already.
void init_generated_optabs();
// The insn code of a pattern, or -1; with a counter, the number of clobbers
// that must be added to it.
int recognize_insn_pattern(rtx pattern, rtx insn, int *num_clobbers);

// Whether the processor of the run has prefetch instructions (SSE prefetch
// or 3DNow!).
int ix86_prefetch_available_p();

// The end-of-file directives of the Windows PE output (export
// directives); the last output of the file.
void i386_pe_output_file_end(FILE *stream);

// ---------------------------------------------------------------------
// Services of the insn pattern table and its generated code: clobbers
// that the recogniser asked to add, the jump and return patterns, operand
// extraction and pattern names.
void add_clobbers(rtx pattern, int insn_code);
int added_clobbers_hard_reg_p(int insn_code);
rtx gen_jump(rtx label);
rtx gen_return();
void insn_extract(rtx insn);
const char *insn_name_of_code(int insn_code);
// The insn-type attribute of a recognised insn (35: an x87 truncating
// conversion).
int get_attr_type(rtx insn);

// The generated splitters and peephole2 patterns: the replacement of an
// insn (a sequence of insns, or one pattern), or of the peephole2 window
// starting at insn with the number of further insns matched; null when
// nothing matches.  The split recogniser tries the split rules in code
// order; the first whose shape and condition hold gives the answer, null
// when its generator declines.  It stores the matched operands in
// recog_operands (clearing its insn field) and returns the replacement
// unemitted.  The peephole2 recogniser tries the rules on the window's
// first insn in code order and goes on past a rule whose later insns,
// condition or scratch registers fail; it stores the match length (the
// window position of the last insn replaced) with the answer.
rtx split_insn_pattern(rtx pattern, rtx insn);
rtx match_peephole2_pattern(rtx pattern, rtx insn, int *match_length);

// The registers that register elimination may replace: the from-registers
// of the four elimination pairs, and the to-registers of the same pairs.
inline constexpr int eliminable_registers[4] = {16, 16, 20, 20};
inline constexpr int elimination_targets[4] = {7, 6, 7, 6};

#endif
