// The i386 target: switches, processors, costs, tuning and option
// processing, and the target's services to the rest of the compiler.

#include "target-i386/i386.h"

#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/opts.h"
#include "expand/function.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// Switches and options.

uint32_t target_flags;

// The .def file is expanded twice: here each TARGET_SWITCH line becomes a table row, and just
// below each becomes +1 so that the rows can be counted.
const target_switch_entry target_switch_table[TARGET_SWITCH_COUNT] = {
#define TARGET_SWITCH(name, value, help) {name, value, help},
#include "target-i386/i386-switches.def"
#undef TARGET_SWITCH
};
#define TARGET_SWITCH(name, value, help) +1
// The includes turn this into 0 +1 +1 ... == TARGET_SWITCH_COUNT. An array with too few
// initialisers would still compile, its tail filled with zero rows, so a .def line added or
// removed without changing the count has to stop the build here.
static_assert(0
#include "target-i386/i386-switches.def"
              == TARGET_SWITCH_COUNT, "rows of the -m switch table");
#undef TARGET_SWITCH

// Texts of the -m options that take a value; null means not given. The table below holds the
// addresses of the variables its .def lines name, and ix86_reset_target_options nulls them through
// those addresses, so a new option needs both a variable here and a .def line.
const char *ix86_cpu_string;
const char *ix86_fpmath_string;
const char *ix86_arch_string;
const char *ix86_regparm_string;
const char *ix86_align_loops_string;
const char *ix86_align_jumps_string;
const char *ix86_align_funcs_string;
const char *ix86_preferred_stack_boundary_string;
const char *ix86_branch_cost_string;
const char *ix86_cmodel_string;
const char *ix86_asm_string;
const char *debug_arg_switch;
const char *debug_addr_switch;

const target_value_option_entry target_value_option_table[TARGET_VALUE_OPTION_COUNT] = {
#define TARGET_VALUE_OPTION(prefix, variable, help) {prefix, &variable, help},
#include "target-i386/i386-options.def"
#undef TARGET_VALUE_OPTION
};
#define TARGET_VALUE_OPTION(prefix, variable, help) +1
static_assert(0
#include "target-i386/i386-options.def"
              == TARGET_VALUE_OPTION_COUNT, "rows of the -m value table");
#undef TARGET_VALUE_OPTION

// ---------------------------------------------------------------------
// Processors and costs.

processor_type tune_processor = PROCESSOR_PENTIUM;
// The initial values from here to internal_label_prefix_length are repeated in
// ix86_reset_target_options; change both together.
processor_type arch_processor = PROCESSOR_I386;
int fpmath_units = FPMATH_387;
int code_model = CODE_MODEL_32;
int asm_dialect = ASM_ATT;
int regparm_count;
// In bits: 128 is a 16-byte boundary, what -mpreferred-stack-boundary=4 gives as 8 << 4.
int preferred_stack_boundary = 128;
int branch_cost = 1;
int prefetch_sse;
char internal_label_prefix[16] = "*L";
int internal_label_prefix_length = 2;

// Field order: add, lea, shift var, shift const, mult init, mult bit,
// divide, movsx, movzx, large insn, move ratio, movzbl load, int load
// [QI HI SI], int store [QI HI SI], fp move, fp load [SF DF XF], fp store
// [SF DF XF], mmx move, mmx load [4 8], mmx store [4 8], sse move, sse
// load [4 8 16], sse store [4 8 16], mmx/sse to integer, prefetch block,
// simultaneous prefetches.
const processor_cost_table processor_cost_tables[PROCESSOR_MAX] = {
    // i386
    {1, 1, 3, 2, 6, 1, 23, 3, 2, 15, 3, 4, {2, 4, 2}, {2, 4, 2}, 2, {8, 8, 8}, {8, 8, 8},
     2, {4, 8}, {4, 8}, 2, {4, 8, 16}, {4, 8, 16}, 3, 0, 0},
    // i486
    {1, 1, 3, 2, 12, 1, 40, 3, 2, 15, 3, 4, {2, 4, 2}, {2, 4, 2}, 2, {8, 8, 8}, {8, 8, 8},
     2, {4, 8}, {4, 8}, 2, {4, 8, 16}, {4, 8, 16}, 3, 0, 0},
    // pentium
    {1, 1, 4, 1, 11, 0, 25, 3, 2, 8, 6, 6, {2, 4, 2}, {2, 4, 2}, 2, {2, 2, 6}, {4, 4, 6},
     8, {8, 8}, {8, 8}, 2, {4, 8, 16}, {4, 8, 16}, 3, 0, 0},
    // pentiumpro
    {1, 1, 1, 1, 4, 0, 17, 1, 1, 8, 6, 2, {4, 4, 4}, {2, 2, 2}, 2, {2, 2, 6}, {4, 4, 6},
     2, {2, 2}, {2, 2}, 2, {2, 2, 8}, {2, 2, 8}, 3, 32, 6},
    // k6
    {1, 2, 1, 1, 3, 0, 18, 2, 2, 8, 4, 3, {4, 5, 4}, {2, 3, 2}, 4, {6, 6, 6}, {4, 4, 4},
     2, {2, 2}, {2, 2}, 2, {2, 2, 8}, {2, 2, 8}, 6, 32, 1},
    // athlon
    {1, 2, 1, 1, 5, 0, 42, 1, 1, 8, 9, 4, {4, 5, 4}, {2, 3, 2}, 4, {6, 6, 20}, {4, 4, 16},
     2, {2, 2}, {2, 2}, 2, {2, 2, 8}, {2, 2, 8}, 6, 64, 6},
    // pentium4
    {1, 1, 8, 8, 30, 0, 112, 1, 1, 16, 6, 2, {4, 5, 4}, {2, 3, 2}, 2, {2, 2, 6}, {4, 4, 6},
     2, {2, 2}, {2, 2}, 12, {12, 12, 12}, {2, 2, 8}, 10, 64, 6},
};

// Takes the place of the tuned processor's table when opt_size is set; the alignments and the
// branch cost still come from the processor's own row.
const processor_cost_table processor_size_costs = {
    2, 3, 2, 3, 3, 0, 3, 3, 3, 0, 2, 2, {2, 2, 2}, {2, 2, 2}, 2, {2, 2, 2}, {2, 2, 2},
    3, {3, 3}, {3, 3}, 3, {3, 3, 3}, {3, 3, 3}, 3, 0, 0};

// Starts on the row of the default tune_processor; ix86_process_target_options points it at the
// final choice once -march and -mcpu are resolved.
const processor_cost_table *active_cost_table = &processor_cost_tables[PROCESSOR_PENTIUM];

// Indexed directly by tune_processor, so the rows must stay in the order of the processor_type
// enumerators, as must those of processor_cost_tables.
const processor_costs_row processor_costs_rows[PROCESSOR_MAX] = {
    {&processor_cost_tables[PROCESSOR_I386], 0, 0, 4, 3, 4, 3, 4, 1},
    {&processor_cost_tables[PROCESSOR_I486], 0, 0, 16, 15, 16, 15, 16, 1},
    {&processor_cost_tables[PROCESSOR_PENTIUM], 0, 0, 16, 7, 16, 7, 16, 1},
    {&processor_cost_tables[PROCESSOR_PENTIUMPRO], 0, 0, 16, 15, 16, 7, 16, 1},
    {&processor_cost_tables[PROCESSOR_K6], 0, 0, 32, 7, 32, 7, 32, 1},
    {&processor_cost_tables[PROCESSOR_ATHLON], 0, 0, 16, 7, 64, 7, 16, 1},
    {&processor_cost_tables[PROCESSOR_PENTIUM4], 0, 0, 0, 0, 0, 0, 0, 1},
};

// Names accepted by -march= and -mcpu=. Several share a processor and differ just in the
// instruction-set bits: pentium2 and pentium3 both tune as PROCESSOR_PENTIUMPRO, but pentium3 adds
// SSE and its prefetch. -march takes all the bits of a row, -mcpu the prefetch bit alone.
const processor_alias_entry processor_alias_table[PROCESSOR_ALIAS_COUNT] = {
    {"i386", PROCESSOR_I386, 0},
    {"i486", PROCESSOR_I486, 0},
    {"i586", PROCESSOR_PENTIUM, 0},
    {"pentium", PROCESSOR_PENTIUM, 0},
    {"pentium-mmx", PROCESSOR_PENTIUM, PTA_MMX},
    {"i686", PROCESSOR_PENTIUMPRO, 0},
    {"pentiumpro", PROCESSOR_PENTIUMPRO, 0},
    {"pentium2", PROCESSOR_PENTIUMPRO, PTA_MMX},
    {"pentium3", PROCESSOR_PENTIUMPRO, PTA_MMX | PTA_SSE | PTA_PREFETCH_SSE},
    {"pentium4", PROCESSOR_PENTIUM4, PTA_SSE | PTA_SSE2 | PTA_MMX | PTA_PREFETCH_SSE},
    {"k6", PROCESSOR_K6, PTA_MMX},
    {"k6-2", PROCESSOR_K6, PTA_MMX | PTA_3DNOW},
    {"k6-3", PROCESSOR_K6, PTA_MMX | PTA_3DNOW},
    {"athlon", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A},
    {"athlon-tbird", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A},
    {"athlon-4", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A | PTA_SSE},
    {"athlon-xp", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A | PTA_SSE},
    {"athlon-mp", PROCESSOR_ATHLON, PTA_MMX | PTA_PREFETCH_SSE | PTA_3DNOW | PTA_3DNOW_A | PTA_SSE},
};

// A mask carries one bit per processor. This tests the bit of the processor being tuned for,
// arch_mask_p that of the processor whose instructions may be used; the two differ when -mcpu and
// -march do.
bool tune_mask_p(uint32_t mask) { return (mask & processor_bit(tune_processor)) != 0; }
bool arch_mask_p(uint32_t mask) { return (mask & processor_bit(arch_processor)) != 0; }

// Either source of prefetch instructions is enough: the SSE one recorded in prefetch_sse, or
// 3DNow!.
int ix86_prefetch_available_p() { return prefetch_sse || target_flag_p(MASK_3DNOW); }

// Restores the initial values of the variables above. Nulling the option texts matters because
// option processing stores its own defaults in ix86_cpu_string and ix86_arch_string, which a later
// run would take for the user's choice. The shared settings it also writes, such as
// loop_alignment, are left alone here.
void ix86_reset_target_options() {
  target_flags = 0;
  for (const target_value_option_entry &row : target_value_option_table) *row.variable = nullptr;
  tune_processor = PROCESSOR_PENTIUM;
  arch_processor = PROCESSOR_I386;
  fpmath_units = FPMATH_387;
  code_model = CODE_MODEL_32;
  asm_dialect = ASM_ATT;
  regparm_count = 0;
  preferred_stack_boundary = 128;
  branch_cost = 1;
  prefetch_sse = 0;
  std::strcpy(internal_label_prefix, "*L");
  internal_label_prefix_length = 2;
  active_cost_table = &processor_cost_tables[PROCESSOR_PENTIUM];
}

// ---------------------------------------------------------------------
// Option processing.

void ix86_optimization_defaults(int level, int) {
  // The first scheduling pass lengthens register lifetimes on this target;
  // only an explicit -fschedule-insns turns it on.
  if (level >= 2) first_scheduling_pass_flag = 0;
}

// Exact, case-sensitive match; null for an unknown name, which the callers report with the switch
// it came from.
static const processor_alias_entry *find_processor(const char *name) {
  for (const processor_alias_entry &row : processor_alias_table)
    if (std::strcmp(name, row.name) == 0) return &row;
  return nullptr;
}

static void set_flag(int mask) { target_flags |= static_cast<uint32_t>(mask); }
static void clear_flag(int mask) { target_flags &= ~static_cast<uint32_t>(mask); }

// Sets a feature bit from a processor's instruction sets unless the user
// chose the feature explicitly.
static void set_unless_given(int feature, int given) {
  // `given` is the _SET bit that goes with the feature. With -march=pentium3 and MASK_SSE_SET
  // already in target_flags, MASK_SSE keeps whatever state the switches left it in, on or off.
  if (!target_flag_p(given)) set_flag(feature);
}

// -malign-loops= and its twins: a power of two in 0..16, kept only when
// the -falign- setting is still unset.
static void obsolete_alignment(const char *text, const char *name, int &alignment) {
  if (!text) return;
  diag_warning("-malign-%s is obsolete, use -falign-%s", name, name);
  // The obsolete spelling is warned about even when its value then loses to an existing alignment.
  if (alignment != 0) return;
  int value = read_int_option(text, nullptr, -1);
  // A text of 4 gives 1 << 4 = 16. A text of 0 gives 1, not 0, so the caller does not take it for
  // unset and replace it with the processor's default. A value out of range leaves 0, and the
  // default applies.
  if (value < 0 || value > 16) diag_error("-malign-%s=%d is not between 0 and %d", name, value, 16);
  else alignment = 1 << value;
}

// Turns the collected option texts and target_flags into the final settings. The order matters:
// names resolve to processors first, the tuning row then supplies defaults for what is still
// unset, and the feature bits that imply others come after the bits they depend on are known.
void ix86_process_target_options() {
  if (pic_level) {
    diag_warning("-f%s ignored for target (all code is position independent)", pic_level > 1 ? "PIC" : "pic");
    pic_level = 0;
  }

  // Must precede the default for -march below. With neither option the result is tuning for
  // pentium on an i386 instruction set; the other order would copy "i386" into the tuning as well.
  if (!ix86_cpu_string) ix86_cpu_string = ix86_arch_string ? ix86_arch_string : "pentium";
  if (!ix86_arch_string) ix86_arch_string = "i386";

  code_model = CODE_MODEL_32;
  // A bad name leaves CODE_MODEL_32 in place, so the check further down does not report a second
  // error for it.
  if (ix86_cmodel_string) {
    if (std::strcmp(ix86_cmodel_string, "small") == 0) code_model = CODE_MODEL_SMALL;
    else if (std::strcmp(ix86_cmodel_string, "32") == 0) code_model = CODE_MODEL_32;
    else if (std::strcmp(ix86_cmodel_string, "kernel") == 0) code_model = CODE_MODEL_KERNEL;
    else if (std::strcmp(ix86_cmodel_string, "medium") == 0) code_model = CODE_MODEL_MEDIUM;
    else if (std::strcmp(ix86_cmodel_string, "large") == 0) code_model = CODE_MODEL_LARGE;
    else diag_error("bad value (%s) for -mcmodel= switch", ix86_cmodel_string);
  }
  if (ix86_asm_string) {
    if (std::strcmp(ix86_asm_string, "intel") == 0) asm_dialect = ASM_INTEL;
    else if (std::strcmp(ix86_asm_string, "att") == 0) asm_dialect = ASM_ATT;
    else diag_error("bad value (%s) for -masm= switch", ix86_asm_string);
  }
  // The other models are parsed above so that this error can tell a known but unsupported name
  // from a misspelt one.
  if (code_model != CODE_MODEL_32) {
    diag_error("code model `%s' not supported in the %s bit mode", ix86_cmodel_string, "32");
    if (code_model == CODE_MODEL_LARGE) diag_sorry("code model `large' not supported yet");
  }
  if (target_flag_p(MASK_64BIT)) diag_sorry("%i-bit mode not compiled in", 64);

  if (const processor_alias_entry *row = find_processor(ix86_arch_string)) {
    // Tuning follows the architecture for now; the -mcpu lookup below overrides it, and if that
    // name is unknown this value stays.
    arch_processor = tune_processor = row->processor;
    if (row->isa & PTA_MMX) set_unless_given(MASK_MMX, MASK_MMX_SET);
    if (row->isa & PTA_3DNOW) set_unless_given(MASK_3DNOW, MASK_3DNOW_SET);
    if (row->isa & PTA_3DNOW_A) set_unless_given(MASK_3DNOW_A, MASK_3DNOW_A_SET);
    if (row->isa & PTA_SSE) set_unless_given(MASK_SSE, MASK_SSE_SET);
    if (row->isa & PTA_SSE2) set_unless_given(MASK_SSE2, MASK_SSE2_SET);
    if (row->isa & PTA_PREFETCH_SSE) prefetch_sse = 1;
  } else {
    diag_error("bad value (%s) for -march= switch", ix86_arch_string);
  }

  // Unlike -march, this row adds no feature bits to target_flags: -mcpu=pentium3 alone tunes for
  // that processor and sets prefetch_sse, but does not turn on MASK_SSE.
  if (const processor_alias_entry *row = find_processor(ix86_cpu_string)) {
    tune_processor = row->processor;
    if (row->isa & PTA_PREFETCH_SSE) prefetch_sse = 1;
  } else {
    diag_error("bad value (%s) for -mcpu= switch", ix86_cpu_string);
  }

  // Read after both lookups, since it depends on the final tune_processor.
  const processor_costs_row &tuning = processor_costs_rows[tune_processor];
  active_cost_table = opt_size ? &processor_size_costs : tuning.cost;

  machine_record_init_hook = ix86_machine_status_init;
  machine_record_mark_hook = ix86_machine_status_mark;
  machine_record_free_hook = ix86_machine_status_free;

  // Clearing comes last, so a flag named in both masks of the row ends up clear.
  target_flags = (target_flags | static_cast<uint32_t>(tuning.set_flags)) & ~static_cast<uint32_t>(tuning.clear_flags);

  if (ix86_regparm_string) {
    int value = read_int_option(ix86_regparm_string, nullptr, -1);
    if (value < 0 || value > 3) diag_error("-mregparm=%d is not between 0 and %d", value, 3);
    else regparm_count = value;
  }

  // These run before the tuning defaults below, which fill in an alignment that is still 0.
  obsolete_alignment(ix86_align_loops_string, "loops", loop_alignment);
  obsolete_alignment(ix86_align_jumps_string, "jumps", jump_alignment);
  obsolete_alignment(ix86_align_funcs_string, "functions", function_alignment);

  // The skip limit is taken together with the alignment: when the user has set an alignment, the
  // processor's limit for its own alignment is not applied to it.
  if (loop_alignment == 0) {
    loop_alignment = tuning.loop_alignment;
    loop_max_skip = tuning.loop_max_skip;
  }
  if (jump_alignment == 0) {
    jump_alignment = tuning.jump_alignment;
    jump_max_skip = tuning.jump_max_skip;
  }
  if (function_alignment == 0) function_alignment = tuning.function_alignment;

  preferred_stack_boundary = opt_size ? 32 : 128;
  // The option is a power of two in bytes, the variable is in bits: 2 gives 8 << 2 = 32, the
  // default when optimising for size, and 12 gives 32768. A value out of range keeps the default.
  if (ix86_preferred_stack_boundary_string) {
    int value = read_int_option(ix86_preferred_stack_boundary_string, nullptr, -1);
    if (value < 2 || value > 12)
      diag_error("-mpreferred-stack-boundary=%d is not between %d and 12", value, 2);
    else
      preferred_stack_boundary = 8 << value;
  }

  branch_cost = tuning.branch_cost;
  if (ix86_branch_cost_string) {
    int value = read_int_option(ix86_branch_cost_string, nullptr, -1);
    if (value < 0 || value > 5) diag_error("-mbranch-cost=%d is not between 0 and 5", value);
    else branch_cost = value;
  }

  if (target_flag_p(MASK_OMIT_LEAF_FRAME_POINTER)) omit_frame_pointer_flag = 1;
  if (unsafe_math_flag) clear_flag(MASK_IEEE_FP);
  // Decided by the architecture, not the tuning, and it overrides the switch: a processor in this
  // mask has the instructions in any case.
  if (arch_mask_p(arch_always_fancy_math_387)) clear_flag(MASK_NO_FANCY_MATH_387);

  // Taken after the -march bits have been merged in, so SSE implied by the processor counts.
  // MASK_SSE2 is enough without MASK_SSE.
  bool sse = target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2);
  fpmath_units = FPMATH_387;
  if (ix86_fpmath_string) {
    if (std::strcmp(ix86_fpmath_string, "387") == 0) {
      fpmath_units = FPMATH_387;
    } else if (std::strcmp(ix86_fpmath_string, "sse") == 0) {
      if (sse) fpmath_units = FPMATH_SSE;
      else diag_warning("SSE instruction set disabled, using 387 arithmetics");
    } else if (std::strcmp(ix86_fpmath_string, "sse,387") == 0 || std::strcmp(ix86_fpmath_string, "387,sse") == 0) {
      // A request for both units falls back to the one that is enabled, with a warning; without
      // SSE that is the 387 value set above.
      if (!sse) {
        diag_warning("SSE instruction set disabled, using 387 arithmetics");
      } else if (!target_flag_p(MASK_80387)) {
        diag_warning("387 instruction set disabled, using SSE arithmetics");
        fpmath_units = FPMATH_SSE;
      } else {
        fpmath_units = FPMATH_SSE | FPMATH_387;
      }
    } else {
      diag_error("bad value (%s) for -mfpmath= switch", ix86_fpmath_string);
    }
  }

  // set_flag is used here rather than set_unless_given, so SSE brings in MMX whatever MASK_MMX_SET
  // says; the same holds for 3DNow! below.
  if (sse) {
    set_flag(MASK_MMX);
    prefetch_sse = 1;
  }
  if (target_flag_p(MASK_3DNOW)) {
    set_flag(MASK_MMX);
    // Depends on the -march processor; tuning for athlon with -mcpu does not add the extension.
    if (arch_processor == PROCESSOR_ATHLON) set_flag(MASK_3DNOW_A);
  }
  // A tuning preference, so an explicit choice of the switch, either way, and optimising for size
  // both take precedence.
  if (tune_mask_p(tune_accumulate_outgoing_args) && !target_flag_p(MASK_ACCUMULATE_OUTGOING_ARGS_SET) && !opt_size)
    set_flag(MASK_ACCUMULATE_OUTGOING_ARGS);

  // Internal labels are "*L" and a number: the prefix of "*LX0" up to the X.
  std::snprintf(internal_label_prefix, sizeof internal_label_prefix, "*%s%ld", "LX", 0L);
  // The search cannot fail: the literal "LX" was just written, and "*LX0" with its terminator
  // takes 5 of the 16 bytes. Cutting at the X leaves "*L", length 2, the same as the initial
  // values.
  char *x = std::strchr(internal_label_prefix, 'X');
  *x = 0;
  internal_label_prefix_length = static_cast<int>(std::strlen(internal_label_prefix));
}

// ---------------------------------------------------------------------
// Position-independent code.  Option processing turns -fpic and -fPIC off
// on this target (above), so in a run pic_level is 0 and the callers, which
// ask only under it, never reach this test; it accepts nothing.

int valid_pic_displacement_p(rtx) { return 0; }
