// The i386 frame: the per-function target record with its shared stack
// slots, the frame layout and the elimination offsets, the prologue and
// epilogue, the alignment rules of data and locals, and trampolines.
#ifndef QUELM_TARGET_I386_I386_FRAME_H
#define QUELM_TARGET_I386_I386_FRAME_H

#include <cstdint>

#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h
struct function_context;      // expand/function.h

// ---------------------------------------------------------------------
// The per-function target record.

struct machine_status {
  // Slot n (0-2) of each machine mode: null until first asked for, then a
  // frame slot of that mode shared by every user within the function.
  rtx stack_local_slots[59][3];
  // The frame would hold a 12-byte save area for register arguments; never
  // set on this target.
  int32_t saves_varargs_regs;
  // The function reads the frame of a caller (the frame- and
  // return-address built-ins): it needs a frame pointer.
  int32_t uses_outer_frame;
};

// The hooks of the function records: make a cleared record, mark its slots
// for the collector, free it.
void ix86_machine_status_init(function_context *function);
void ix86_machine_status_mark(function_context *function);
void ix86_machine_status_free(function_context *function);

// Stack slot `slot` (0-2) of the current function for the mode.
rtx assign_386_stack_local(machine_mode mode, int slot);

// ---------------------------------------------------------------------
// Frame layout.  From the argument pointer down: the return address, the
// saved bp (with a frame pointer), the register save area, padding, the
// locals (the soft frame pointer points to their top), the outgoing
// arguments, padding to the preferred boundary (sp).

struct ix86_frame_layout {
  int32_t register_count;           // registers the prologue saves
  int32_t padding_before_locals;
  int32_t padding_after_outgoing;
  int32_t outgoing_arguments_size;
  int32_t allocation_size;          // bytes subtracted from sp beyond the pushes
  int32_t frame_pointer_offset;     // argument pointer down to the soft frame pointer
  int32_t hard_frame_pointer_offset;
  int32_t stack_pointer_offset;     // argument pointer down to sp after the prologue
};

// Set by the prologue when the function is cheap; read by its epilogues.
extern int fast_prologue_epilogue;

int ix86_register_saved_p(int regno, int maybe_eh_return);
int ix86_saved_register_count();
void ix86_compute_frame_layout(ix86_frame_layout *layout);
// The distance between an eliminable register (the argument pointer or
// the soft frame pointer) and its replacement (bp or sp).
int ix86_initial_elimination_offset(int from, int to);
int ix86_frame_pointer_required();
void ix86_mark_frame_pointer_needed();
// Whether a bare return insn can end the function.
int ix86_can_use_return_insn_p();

// ---------------------------------------------------------------------
// Prologue and epilogue.  Epilogue styles: 1 the normal epilogue, 0 the
// one before a sibling call, 2 that of a function returning through
// eh_return.

void ix86_expand_prologue();
void ix86_expand_epilogue(int style);
// (mem:mode (pre_dec:SI sp)), the destination of a push.
rtx ix86_push_mem(machine_mode mode);
// (set (mem:SI (pre_dec:SI sp)) value).
rtx make_push_set(rtx value);
void ix86_emit_register_pushes();
void ix86_emit_register_stores(rtx base, int offset);
void ix86_emit_register_loads(rtx base, int offset, int maybe_eh_return);

// ---------------------------------------------------------------------
// Alignment of data, in bits.

int ix86_constant_alignment(tree constant, int alignment);
int ix86_data_alignment(tree type, int alignment);
int ix86_local_alignment(tree type, int alignment);
int ix86_field_alignment(tree field, int alignment);

// ---------------------------------------------------------------------
// Trampolines: mov $chain, %ecx; jmp function.

constexpr int ix86_trampoline_size = 10;
void ix86_initialize_trampoline(rtx trampoline, rtx function, rtx static_chain);

#endif
