// The i386 frame: the per-function target record, the frame layout, the
// prologue and epilogue, data alignment and trampolines.
//
// Not built yet: the frame layout, the elimination offsets, the prologue
// and epilogue and the trampoline answer as a function without a frame
// (0, or nothing emitted) until the insn generators they emit through
// exist.

#include "target-i386/i386-frame.h"

#include <cstdlib>

#include "core/diagnostic.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// The per-function target record.  It lives in the ordinary heap; only the
// slot references in it are collected objects, kept alive by the marker.

void ix86_machine_status_init(function_context *function) {
  function->target_state = static_cast<machine_status *>(xcalloc(1, sizeof(machine_status)));
}

void ix86_machine_status_mark(function_context *function) {
  machine_status *status = function->target_state;
  if (!status) return;
  for (auto &row : status->stack_local_slots)
    for (rtx slot : row)
      if (slot) gc_mark_rtx_node(slot);
}

void ix86_machine_status_free(function_context *function) {
  std::free(function->target_state);
  function->target_state = nullptr;
}

rtx assign_386_stack_local(machine_mode mode, int slot) {
  if (slot < 0 || slot > 2) report_internal_abort("i386.c", 11337, "assign_386_stack_local");
  machine_status *status = current_function ? current_function->target_state : nullptr;
  if (!status) report_internal_abort("i386.c", 11338, "assign_386_stack_local");
  rtx &entry = status->stack_local_slots[mode][slot];
  if (!entry) entry = allocate_frame_slot(mode, int(mode_size(mode)), 0);
  return entry;
}

// ---------------------------------------------------------------------
// Frame layout, prologue and epilogue.

int fast_prologue_epilogue;

int ix86_register_saved_p(int, int) { return 0; }
int ix86_saved_register_count() { return 0; }
void ix86_compute_frame_layout(ix86_frame_layout *layout) { *layout = ix86_frame_layout{}; }
int ix86_initial_elimination_offset(int, int) { return 0; }
int ix86_frame_pointer_required() { return 0; }
void ix86_mark_frame_pointer_needed() {
  if (current_function && current_function->target_state) current_function->target_state->uses_outer_frame = 1;
}
int ix86_can_use_return_insn_p() { return 0; }
void ix86_expand_prologue() {}
void ix86_expand_epilogue(int) {}
rtx make_push_set(rtx value) {
  return gen_rtx_fmt_ee(SET, VOID, gen_rtx_MEM(SI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)), value);
}
void ix86_emit_register_pushes() {}
void ix86_emit_register_stores(rtx, int) {}
void ix86_emit_register_loads(rtx, int, int) {}

// ---------------------------------------------------------------------
// Alignment.

// Doubles want 8 bytes, the 16-byte modes and long double 16.
static int mode_raised_alignment(machine_mode mode, int alignment) {
  if (mode == DF && alignment < 64) return 64;
  if (mode == TI || mode == XF || mode == TF || mode == V4SF || mode == V4SI) return alignment > 128 ? alignment : 128;
  return alignment;
}

int ix86_constant_alignment(tree constant, int alignment) {
  if (constant->code == REAL_CST) return mode_raised_alignment(type_mode(constant->type), alignment);
  if (constant->code == STRING_CST && string_length(constant) > 30) return alignment > 256 ? alignment : 256;
  return alignment;
}

// The rules shared by static and local variables.
static int variable_alignment(tree type, int alignment) {
  switch (type->code) {
    case ARRAY_TYPE:
      return mode_raised_alignment(type_mode(type->type), alignment);
    case COMPLEX_TYPE:
      if (type_mode(type) == DC && alignment < 64) return 64;
      if (type_mode(type) == XC) return alignment > 128 ? alignment : 128;
      return alignment;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      if (!type_fields(type)) return alignment;
      return mode_raised_alignment(decl_mode(type_fields(type)), alignment);
    case INTEGER_TYPE:
    case REAL_TYPE:
    case VECTOR_TYPE:
      return mode_raised_alignment(type_mode(type), alignment);
    default:
      return alignment;
  }
}

// Aggregates of 32 bytes or more start on a 32-byte boundary.
int ix86_data_alignment(tree type, int alignment) {
  tree size = type_size(type);
  if (aggregate_type_p(type) && size && size->code == INTEGER_CST &&
      (int_cst_low(size) >= 256 || int_cst_high(size) != 0))
    return alignment > 256 ? alignment : 256;
  return variable_alignment(type, alignment);
}

int ix86_local_alignment(tree type, int alignment) { return variable_alignment(type, alignment); }

// Without -malign-double, fields of double, complex double and integer
// types (arrays by their element type) are aligned to at most 32 bits.
int ix86_field_alignment(tree field, int alignment) {
  if (target_flag_p(MASK_ALIGN_DOUBLE)) return alignment;
  tree type = field->type;
  while (type->code == ARRAY_TYPE) type = type->type;
  machine_mode mode = type_mode(type);
  mode_class cls = mode_class_of(mode);
  if (mode == DF || mode == DC || cls == MODE_INT || cls == MODE_COMPLEX_INT)
    return alignment < 32 ? alignment : 32;
  return alignment;
}

// ---------------------------------------------------------------------
// Trampolines.

void ix86_initialize_trampoline(rtx, rtx, rtx) {}
