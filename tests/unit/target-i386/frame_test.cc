// The per-function target record and its shared stack slots, the frame
// layout, the prologue and epilogue, alignment and trampolines.
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/toplev.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "target-i386/insn-gen.h"
#include "tree/stringpool.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/target_fixture.h"
#include "tree/tree.h"

namespace {

// Checks the per-function side of the i386 target: shared stack slots, alignment rules, frame
// layout, the insns of prologues and epilogues, and the stores of a trampoline. The frame tests
// point the global current_function at a function_context they own, so that pointer has to be
// cleared before the object goes away. They set globals such as hard_reg_ever_live and
// need_frame_pointer by hand, call the target code and compare numbers or short insn texts. A test
// whose expansion services still yield null or a wrong frame size skips itself.
class MachineStatus : public TargetTest {};
using MachineStatusDeathTest = MachineStatus;

// Valid slot numbers are 0 to 2, so 3 is the first one refused. EXPECT_EXIT matches its pattern
// against the child's stderr, which is why diagnostics are sent there first.
TEST_F(MachineStatusDeathTest, OnlyThreeSlotsPerMode) {
  diagnostics_to_stderr();
  EXPECT_EXIT(assign_386_stack_local(SI, 3), ::testing::ExitedWithCode(1),
              "Internal compiler error in assign_386_stack_local, at i386.c:11337");
}

// Users of one mode and slot share one frame slot within a function.
TEST_F(MachineStatus, SlotsAreSharedWithinAFunction) {
  function_context function{};
  function.needed_stack_alignment = 32;
  function.wanted_stack_boundary = 32;
  // The record has to exist before a slot is asked for, because the slots are cached in it.
  ix86_machine_status_init(&function);
  current_function = &function;
  rtx slot = assign_386_stack_local(SI, 0);
  // GTEST_SKIP returns from the test body, so the cleanup has to come first; otherwise
  // current_function would keep pointing at a dead local.
  if (!slot) {
    current_function = nullptr;
    ix86_machine_status_free(&function);
    GTEST_SKIP() << "frame slots are not allocated yet";
  }
  EXPECT_EQ(assign_386_stack_local(SI, 0), slot);
  // The cache is keyed by mode and slot number together, so another number in the same mode gives
  // another rtx.
  EXPECT_NE(assign_386_stack_local(SI, 1), slot);
  EXPECT_EQ(mode_of(assign_386_stack_local(HI, 2)), HI);
  ix86_machine_status_free(&function);
  ix86_machine_status_init(&function);  // the next function
  // The slot was cached in the freed record. The new record starts with null slots, so the same
  // request has to make a new rtx.
  EXPECT_NE(assign_386_stack_local(SI, 0), slot);
  current_function = nullptr;
  ix86_machine_status_free(&function);
}

// Follows one record through its life: init allocates it with its flag and slots zeroed, marking
// writes to it through current_function, and free also nulls the pointer in the function_context.
TEST_F(MachineStatus, RecordIsMadeMarkedAndFreed) {
  function_context function{};
  ix86_machine_status_init(&function);
  ASSERT_NE(function.target_state, nullptr);
  EXPECT_EQ(function.target_state->uses_outer_frame, 0);
  EXPECT_EQ(function.target_state->stack_local_slots[SI][0], nullptr);
  current_function = &function;
  ix86_mark_frame_pointer_needed();
  EXPECT_EQ(function.target_state->uses_outer_frame, 1);
  current_function = nullptr;
  ix86_machine_status_free(&function);
  EXPECT_EQ(function.target_state, nullptr);
}

}  // namespace

namespace {

class Alignment : public TargetTest {
 protected:
  static tree array_of(tree element, uint32_t count) {
    // The index type runs from 0 to count - 1, so 32 elements give the upper bound 31. A count of
    // 0 would wrap round to the largest unsigned value.
    return array_type_of(element, index_type_up_to(make_int_cst(count - 1, 0)));
  }
  // A record whose fields have the types given, with its size set.
  static tree record_of(std::initializer_list<tree> types, uint32_t bits) {
    tree record = make_node(RECORD_TYPE);
    // link addresses the slot where the next field goes: first the record's field list, then each
    // field's chain. Fields therefore keep the order given, which matters because the alignment
    // rows differ between a leading double and a leading int.
    tree *link = &type_fields(record);
    for (tree t : types) {
      tree field = build_decl_node(FIELD_DECL, nullptr, t);
      // The record is put together by hand, so the mode of each field, and below the mode and bit
      // size of the record, are set explicitly.
      set_decl_mode(field, type_mode(t));
      *link = field;
      link = &field->chain;
    }
    set_type_mode(record, BLK);
    type_size(record) = make_int_cst(bits, 0);
    return record;
  }
};

TEST_F(Alignment, DataLocalsFieldsAndConstants) {
  run({});
  tree d = std_double_type, ll = std_long_long_type;
  struct row {
    tree type;
    int data, local;
  };
  // Alignments are in bits. A char array reaches 256 as static data at 32 elements, while 31
  // elements stay at 8, and as a local it stays at 8 either way. A record goes to 64 when the
  // double comes first and stays at 32 when the int does.
  const row rows[] = {
      {d, 64, 64},
      {std_long_double_type, 128, 128},
      {std_int_type, 32, 32},
      {array_of(std_char_type, 32), 256, 8},
      {array_of(std_char_type, 31), 8, 8},
      {array_of(d, 2), 64, 64},
      {array_of(ll, 2), 32, 32},
      {record_of({d, std_int_type}, 96), 64, 64},
      {record_of({std_int_type, d}, 96), 32, 32},
      {record_of({}, 0), 8, 8},
      {std_complex_double_type, 64, 64},
      {std_complex_long_double_type, 128, 128},
      {std_v4sf_type, 128, 128},
  };
  for (const row &r : rows) {
    // The alignment passed in is the one the type already has: 8 for char arrays and the empty
    // record, 32 for the rest. A row that repeats this number shows that the function left it
    // alone.
    int given = r.type->code == ARRAY_TYPE && r.type->type == std_char_type ? 8 : 32;
    if (r.type->code == RECORD_TYPE && !type_fields(r.type)) given = 8;
    EXPECT_EQ(ix86_data_alignment(r.type, given), r.data) << tree_code_name[r.type->code];
    EXPECT_EQ(ix86_local_alignment(r.type, given), r.local) << tree_code_name[r.type->code];
  }

  // Fields of doubles and integers stay at 4 bytes, unless -malign-double.
  tree field = build_decl_node(FIELD_DECL, nullptr, array_of(d, 3));
  // The vector field is the counterexample to the 32-bit cap: it keeps its 128 bits even with
  // -mno-align-double.
  tree vector_field = build_decl_node(FIELD_DECL, nullptr, std_v4sf_type);
  tree long_long_field = build_decl_node(FIELD_DECL, nullptr, ll);
  EXPECT_EQ(ix86_field_alignment(field, 64), 64);  // the default has align-double
  run({"-mno-align-double"});
  EXPECT_EQ(ix86_field_alignment(field, 64), 32);
  EXPECT_EQ(ix86_field_alignment(long_long_field, 64), 32);
  EXPECT_EQ(ix86_field_alignment(vector_field, 128), 128);
  // A char field proposed at 8 stays at 8, so the cap of 32 only lowers alignments and does not
  // raise small ones.
  EXPECT_EQ(ix86_field_alignment(build_decl_node(FIELD_DECL, nullptr, std_char_type), 8), 8);

  tree real = make_node(REAL_CST);
  real->type = d;
  // A double constant given 32 bits is raised to 64, the same value the data table expects for a
  // double variable.
  EXPECT_EQ(ix86_constant_alignment(real, 32), 64);
  auto string_of = [](int length) {
    tree s = make_node(STRING_CST);
    string_length(s) = length;
    return s;
  };
  // For string constants the step to 256 bits comes at length 31, one less than the 32 elements a
  // char array needs above.
  EXPECT_EQ(ix86_constant_alignment(string_of(31), 8), 256);
  EXPECT_EQ(ix86_constant_alignment(string_of(30), 8), 8);
}

}  // namespace

namespace {

// A function being compiled: its record, the registers it uses and the
// allocation facts the frame code reads.
class Frame : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    function = function_context{};
    // Both alignments are in bits: the locals need 4 bytes, and the stack is to be kept at 16
    // bytes where the function makes calls.
    function.needed_stack_alignment = 32;
    function.wanted_stack_boundary = 128;
    ix86_machine_status_init(&function);
    current_function = &function;
    // The register, frame-pointer and leaf marks are globals that outlive a test, so each test
    // starts from a leaf function that uses no registers.
    for (char &live : hard_reg_ever_live) live = 0;
    need_frame_pointer = 0;
    current_function_leaf = 1;
  }
  void TearDown() override {
    // The pointer is cleared before the record it leads to is freed, and reload_done goes back to
    // 0 because one test sets it.
    current_function = nullptr;
    ix86_machine_status_free(&function);
    reload_done = 0;
    TargetTest::TearDown();
  }
  // The driver's reset forgets the current function and its leaf mark.
  void run(std::vector<std::string> words) {
    TargetTest::run(std::move(words));
    current_function = &function;
    // The leaf mark is forced to 1 by each run, so a test that wants a function with calls has to
    // clear it after run, not before.
    current_function_leaf = 1;
  }
  // The locals' size; false when the frame slots cannot report it yet.
  bool locals(int32_t size) {
    // The frame grows downward, so 20 bytes of locals are recorded as a bottom offset of -20. The
    // return value tells whether current_frame_size turns that back into 20.
    function.frame_bottom_offset = -size;
    return current_frame_size() == size;
  }
  ix86_frame_layout layout() {
    ix86_frame_layout l;
    // The layout is computed afresh from the function and the register marks, so a test changes
    // those and calls this again.
    ix86_compute_frame_layout(&l);
    return l;
  }
  function_context function;
};

TEST_F(Frame, LayoutAndEliminationOffsets) {
  run({});
  if (!locals(20)) GTEST_SKIP() << "the frame slots do not report the frame size yet";
  // A frame pointer, bx and si saved, 20 bytes of locals, calls.
  need_frame_pointer = 1;
  hard_reg_ever_live[3] = hard_reg_ever_live[4] = 1;
  hard_reg_ever_live[6] = 1;  // bp is saved by the frame-pointer push
  current_function_leaf = 0;
  ix86_frame_layout l = layout();
  EXPECT_EQ(l.register_count, 2);
  // Offsets count down in bytes from the incoming arguments: 4 for the return address and 4 for
  // the pushed bp make 8, and bx and si bring it to 16. Adding 20 of locals gives 36, which 12 of
  // padding rounds to 48. The allocation is what lies below the saves: 48 - 16 = 32.
  EXPECT_EQ(l.hard_frame_pointer_offset, 8);
  EXPECT_EQ(l.frame_pointer_offset, 16);
  EXPECT_EQ(l.padding_before_locals, 0);
  EXPECT_EQ(l.padding_after_outgoing, 12);
  EXPECT_EQ(l.stack_pointer_offset, 48);
  EXPECT_EQ(l.allocation_size, 32);
  EXPECT_EQ(ix86_initial_elimination_offset(arg_pointer_regnum, hard_frame_pointer_regnum), 8);
  // An elimination offset is the difference of two layout offsets: 8 - 16 = -8 here, and 48 - 16 =
  // 32 for the frame pointer against sp.
  EXPECT_EQ(ix86_initial_elimination_offset(frame_pointer_regnum, hard_frame_pointer_regnum), -8);
  EXPECT_EQ(ix86_initial_elimination_offset(arg_pointer_regnum, stack_pointer_regnum), 48);
  EXPECT_EQ(ix86_initial_elimination_offset(frame_pointer_regnum, stack_pointer_regnum), 32);

  // Locals that want 16 bytes are padded after the save area; a leaf
  // pads nothing at the bottom.
  function.needed_stack_alignment = 128;
  current_function_leaf = 1;
  l = layout();
  EXPECT_EQ(l.padding_before_locals, 0);  // 8 + 8 is already a multiple of 16
  hard_reg_ever_live[4] = 0;
  l = layout();
  // Without si the saves end at 8 + 4 = 12, so 4 bytes bring the locals to a multiple of 16. The
  // leaf adds nothing below them, which leaves 4 + 20 = 24 to allocate.
  EXPECT_EQ(l.padding_before_locals, 4);
  EXPECT_EQ(l.padding_after_outgoing, 0);
  EXPECT_EQ(l.allocation_size, 24);

  // Accumulated outgoing arguments lie below the locals.
  run({"-maccumulate-outgoing-args"});
  // This has to follow run, which marks the function as a leaf again.
  current_function_leaf = 0;
  function.outgoing_args_bytes = 8;
  l = layout();
  EXPECT_EQ(l.outgoing_arguments_size, 8);
  EXPECT_EQ(l.stack_pointer_offset % 16, 0);
}

TEST_F(Frame, SavedRegistersAndBareReturn) {
  run({});
  hard_reg_ever_live[0] = hard_reg_ever_live[3] = hard_reg_ever_live[5] = hard_reg_ever_live[7] = 1;
  EXPECT_EQ(ix86_saved_register_count(), 2);  // bx, di: ax is call-used, sp fixed
  // The second argument asks whether the eh_return registers count. It makes no difference until
  // has_eh_return is set; then ax and dx (0 and 1) are saved as well, but only when the argument
  // is nonzero.
  EXPECT_EQ(ix86_register_saved_p(0, 1), 0);
  function.has_eh_return = 1;
  EXPECT_EQ(ix86_register_saved_p(0, 1), 1);
  EXPECT_EQ(ix86_register_saved_p(1, 1), 1);
  EXPECT_EQ(ix86_register_saved_p(1, 0), 0);
  // The count takes in the eh_return registers: ax and dx join bx and di.
  EXPECT_EQ(ix86_saved_register_count(), 4);
  function.has_eh_return = 0;
  for (char &live : hard_reg_ever_live) live = 0;

  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);  // before reload
  reload_done = 1;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 1);
  // A bare return is still accepted with 32767 popped bytes and refused with 40000. That is
  // stricter than the epilogue, which is expected to give up on ret only above 65535.
  function.popped_arg_bytes = function.incoming_args_bytes = 32767;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 1);
  function.popped_arg_bytes = function.incoming_args_bytes = 40000;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);
  function.popped_arg_bytes = function.incoming_args_bytes = 0;
  // Each remaining condition is tried alone: one saved register, then only a frame pointer. Either
  // one means there is something to undo before returning.
  hard_reg_ever_live[3] = 1;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);
  hard_reg_ever_live[3] = 0;
  need_frame_pointer = 1;
  EXPECT_EQ(ix86_can_use_return_insn_p(), 0);
}

TEST_F(Frame, FramePointerRequired) {
  run({});
  EXPECT_EQ(ix86_frame_pointer_required(), 0);
  // The mark sets a flag in the function's target record, and the query then answers 1 although
  // nothing else about this leaf function has changed.
  ix86_mark_frame_pointer_needed();
  EXPECT_EQ(ix86_frame_pointer_required(), 1);
}

using FrameDeathTest = Frame;

TEST_F(FrameDeathTest, Inconsistencies) {
  run({});
  diagnostics_to_stderr();
  // Only certain register pairs may be eliminated; replacing the argument pointer by the soft
  // frame pointer is not one of them. EXPECT_EXIT runs its statement in a child process, so the
  // test goes on after the internal error.
  EXPECT_EXIT(ix86_initial_elimination_offset(arg_pointer_regnum, frame_pointer_regnum), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_initial_elimination_offset, at i386.c:");
  function.wanted_stack_boundary = 256;  // above the target's 128
  EXPECT_EXIT(layout(), ::testing::ExitedWithCode(1), "Internal compiler error in ix86_compute_frame_layout");
}

}  // namespace

namespace {

// A short text of an insn of a prologue or epilogue: "push bx", "bp=sp",
// "sp=sp+-32", "[bp-4]=di", "di=[sp+8]", "pop bp", "leave", "ret 8" ...;
// a * after an insn marked frame-related, a ? after one that life analysis
// may delete as dead (a REG_MAYBE_DEAD note).
std::string operand_text(rtx x) {
  switch (code_of(x)) {
    case REG:
      return hard_register_name_table[reg_number(x)];
    case CONST_INT:
      return std::to_string(int_value(x));
    case SYMBOL_REF:
      return symbol_name(x);
    case PLUS:
      return operand_text(rtx_op(x, 0)) + "+" + operand_text(rtx_op(x, 1));
    case MEM: {
      rtx address = mem_address(x);
      // A negative displacement brings its own minus sign, so only the others get a plus: "[bp-4]"
      // but "[sp+8]". A sum outside a memory reference always gets the plus, hence "sp+-32".
      if (code_of(address) == PLUS && code_of(rtx_op(address, 1)) == CONST_INT) {
        int32_t n = int_value(rtx_op(address, 1));
        return "[" + operand_text(rtx_op(address, 0)) + (n < 0 ? "" : "+") + std::to_string(n) + "]";
      }
      return "[" + operand_text(address) + "]";
    }
    default:
      return rtl_text(x);
  }
}

std::string insn_text(rtx insn) {
  rtx p = insn_pattern(insn);
  std::string text;
  // The shapes are tried from special to general. A PARALLEL that is no return, leave or pop is
  // reduced to its first element, which drops the clobbers, and the code below prints that
  // element.
  if (code_of(p) == PARALLEL) {
    rtx first = rtx_vec_elt(p, 0, 0);
    // A return inside a PARALLEL carries a USE as its second element: a register there means a
    // jump through it, a constant the number of bytes to pop.
    if (code_of(first) == RETURN) {
      rtx use = rtx_op(rtx_vec_elt(p, 0, 1), 0);
      text = code_of(use) == REG ? "jmp *" + operand_text(use) : "ret " + operand_text(use);
    } else if (rtx_vec_len(p, 0) == 3 && code_of(rtx_vec_elt(p, 0, 1)) == SET &&
               code_of(set_dest(rtx_vec_elt(p, 0, 1))) == REG && reg_number(set_dest(rtx_vec_elt(p, 0, 1))) == 6) {
      // Recognized by three elements of which the second sets register 6, bp. This has to be
      // tested before the plain SET case, which would print only the change of sp.
      text = "leave";
    } else if (code_of(first) == SET && code_of(set_src(first)) == MEM &&
               mem_address(set_src(first)) == stack_pointer_reg) {
      // Only a PARALLEL that loads from the address sp itself is a pop. A lone SET from the same
      // address does not get here and prints as a move, such as "ax=[sp]".
      text = "pop " + operand_text(set_dest(first));
    } else if (code_of(first) == SET) {
      p = first;
    } else if (code_of(first) == CALL) {
      p = first;
    }
  } else if (code_of(p) == RETURN) {
    text = "ret";
  } else if (code_of(p) == UNSPEC_VOLATILE) {
    text = "blockage";
  }
  if (text.empty()) {
    if (code_of(p) == CALL) {
      text = "call " + operand_text(mem_address(rtx_op(p, 0)));
    } else if (code_of(p) == SET && code_of(set_dest(p)) == MEM && code_of(mem_address(set_dest(p))) == PRE_DEC) {
      text = "push " + operand_text(set_src(p));
    } else if (code_of(p) == SET) {
      text = operand_text(set_dest(p)) + "=" + operand_text(set_src(p));
    } else {
      text = rtl_text(p);
    }
  }
  if (code_of(insn) == CALL_INSN && call_usage(insn))
    text += " using " + operand_text(rtx_op(note_datum(call_usage(insn)), 0));
  // The marks come last, the question mark before the star, so expected strings have to use that
  // order.
  if (lookup_reg_note(insn, REG_MAYBE_DEAD, nullptr)) text += "?";
  return text + (frame_related_flag(insn) ? "*" : "");
}

class PrologueEpilogue : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    entry_block->frequency = 10000;  // a cheap function: no block has insns
  }
  void TearDown() override {
    // entry_block is shared with other tests, so its frequency goes back to 0.
    entry_block->frequency = 0;
    Frame::TearDown();
  }
  // Whether the expansion services the prologue emits through exist.
  bool can_emit() {
    // The trial move goes into a sequence of its own that is dropped again, so asking leaves no
    // insn in the caller's chain.
    push_insn_sequence();
    rtx moved = emit_move_insn(gen_rtx_REG(SI, 0), gen_rtx_REG(SI, 1));
    pop_insn_sequence();
    return moved != nullptr;
  }
  template <typename F>
  std::string expanded(F expand) {
    // Each expansion gets a private insn sequence. The text has to be collected before the pop,
    // because chain_first_insn reads the sequence that is open at the time.
    push_insn_sequence();
    expand();
    std::string text;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (insn_p(insn)) text += (text.empty() ? "" : "; ") + insn_text(insn);
    pop_insn_sequence();
    return text;
  }
  std::string prologue() {
    return expanded([] { ix86_expand_prologue(); });
  }
  // Style 1 is the normal return, 0 leaves out the return insn and 2 is the eh_return form.
  std::string epilogue(int style = 1) {
    return expanded([style] { ix86_expand_epilogue(style); });
  }
};

TEST_F(PrologueEpilogue, PushesAndPops) {
  run({});
  if (!can_emit() || !locals(20)) GTEST_SKIP() << "moves and frame slots are not expanded yet";
  need_frame_pointer = 1;
  hard_reg_ever_live[3] = hard_reg_ever_live[4] = 1;
  current_function_leaf = 0;
  stack_pointer_unchanging = 1;
  // The frame is the one of the layout test: 32 bytes lie below the two saves. si is pushed before
  // bx, so bx ends up lowest and is popped first.
  EXPECT_EQ(prologue(), "push bp*; bp=sp*; push si*; push bx*; sp=sp+-32*");
  EXPECT_EQ(epilogue(), "sp=sp+32; pop bx; pop si; pop bp; ret");
  EXPECT_EQ(epilogue(0), "sp=sp+32; pop bx; pop si; pop bp");
  // When the stack pointer moved in the body, bp finds the save area.
  stack_pointer_unchanging = 0;
  // Two saved registers take 8 bytes below bp, so bp - 8 is the word holding bx, and the pops can
  // start there wherever the body left sp.
  EXPECT_EQ(epilogue(), "sp=bp+-8; pop bx; pop si; pop bp; ret");

  // A function that pops its arguments; above 65535 bytes ret cannot.
  function.popped_arg_bytes = function.incoming_args_bytes = 8;
  EXPECT_EQ(epilogue(), "sp=bp+-8; pop bx; pop si; pop bp; ret 8");
}

TEST_F(PrologueEpilogue, StackProbe) {
  run({});
  if (!can_emit() || !locals(3999)) GTEST_SKIP() << "moves and frame slots are not expanded yet";
  // 3999 bytes are still subtracted directly; from 4000 on the prologue passes the size in ax and
  // calls _alloca.
  EXPECT_EQ(prologue(), "sp=sp+-3999*");
  locals(4000);
  rtx probe = gen_call(gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "_alloca")), const_int_0, const_int_m1);
  if (!probe) GTEST_SKIP() << "calls are not expanded yet";
  EXPECT_EQ(prologue(), "ax=4000; call _alloca using ax");
  // An argument in ax survives the probe: it is pushed as the top word of
  // the allocation and loaded back, a load that is dead when the body no
  // longer reads ax.
  tree int_arg = tree_list_cons(nullptr, std_int_type, tree_list_cons(nullptr, std_void_type, nullptr));
  tree one_register = tree_list_cons(nullptr, make_int_cst(1, 0), nullptr);
  tree regparm = type_with_attributes(function_type_returning(std_int_type, int_arg),
                                      tree_list_cons(identifier_from_string("regparm"), one_register, nullptr));
  function.function_tree = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), regparm);
  // The push already takes 4 of the 4000 bytes, so 3996 go to _alloca. After the call the pushed
  // word lies 3996 bytes above sp, which is where the reload reads it.
  EXPECT_EQ(prologue(), "push ax; ax=3996; call _alloca using ax; ax=[sp+3996]?");
  run({"-mno-stack-arg-probe"});
  EXPECT_EQ(prologue(), "sp=sp+-4000*");
}

TEST_F(PrologueEpilogue, MovesOnTheAthlonAndPentium4) {
  run({"-mcpu=athlon"});
  if (!can_emit() || !locals(20)) GTEST_SKIP() << "moves and frame slots are not expanded yet";
  need_frame_pointer = 1;
  hard_reg_ever_live[3] = hard_reg_ever_live[4] = hard_reg_ever_live[5] = 1;
  stack_pointer_unchanging = 1;
  // One subtraction covers the three saves and the locals, 12 + 20 = 32, and the registers are
  // then stored with moves just below bp.
  EXPECT_EQ(prologue(), "push bp*; bp=sp*; sp=sp+-32*; [bp-12]=bx*; [bp-8]=si*; [bp-4]=di*");
  EXPECT_EQ(fast_prologue_epilogue, 1);
  EXPECT_EQ(epilogue(), "bx=[bp-12]; si=[bp-8]; di=[bp-4]; leave; ret");

  run({"-mcpu=pentium4"});
  need_frame_pointer = 1;
  for (char &live : hard_reg_ever_live) live = 0;
  // The text is not needed, but the prologue is expanded first so that fast_prologue_epilogue
  // belongs to the new options and registers when the epilogue is expanded.
  prologue();
  EXPECT_EQ(epilogue(), "sp=bp+0; pop bp; ret");
  // An expensive function keeps pushes and pops.
  entry_block->frequency = 0;
  EXPECT_EQ(prologue(), "push bp*; bp=sp*; sp=sp+-20*");
  EXPECT_EQ(fast_prologue_epilogue, 0);
  EXPECT_EQ(epilogue(), "leave; ret");
}

TEST_F(PrologueEpilogue, LargePopsAndProfiling) {
  run({});
  if (!can_emit()) GTEST_SKIP() << "moves are not expanded yet";
  function.popped_arg_bytes = function.incoming_args_bytes = 70000;
  if (!gen_addsi3(stack_pointer_reg, stack_pointer_reg, cint(4))) GTEST_SKIP() << "additions are not expanded yet";
  // 70000 does not fit the 16-bit operand of ret. The return address is popped into cx, the
  // arguments are dropped by an addition, and the function returns by jumping through cx.
  EXPECT_EQ(epilogue(), "pop cx; sp=sp+70000; jmp *cx");

  function.popped_arg_bytes = function.incoming_args_bytes = 0;
  function.profiled = 1;
  function.function_tree = build_decl_node(FUNCTION_DECL, identifier_from_string("main"), nullptr);
  // With profiling on, only the function named main calls _monstartup; the blockage follows in any
  // profiled function.
  EXPECT_EQ(prologue(), "call _monstartup; blockage");
  function.function_tree = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), nullptr);
  EXPECT_EQ(prologue(), "blockage");
}

// A function returning through eh_return saves ax and dx last, at the two
// lowest words; its normal epilogue leaves them, also when it restores
// relative to sp.
TEST_F(PrologueEpilogue, ExceptionReturn) {
  run({});
  if (!can_emit()) GTEST_SKIP() << "moves are not expanded yet";
  function.has_eh_return = 1;
  need_frame_pointer = 1;
  hard_reg_ever_live[3] = 1;
  stack_pointer_unchanging = 1;
  EXPECT_EQ(prologue(), "push bp*; bp=sp*; push bx*; push dx*; push ax*");
  // The saves from the top down are bx, dx and ax, so ax is at sp, dx at sp + 4 and bx at sp + 8.
  // The normal return reloads only bx and steps over the other two.
  EXPECT_EQ(epilogue(), "bx=[sp+8]; sp=bp+0; pop bp; ret");
  // cx comes in with the stack adjustment. The new sp, bp + cx + 4, has to be worked out before bp
  // is reloaded, because that load overwrites the base it is computed from.
  EXPECT_EQ(epilogue(2), "ax=[sp]; dx=[sp+4]; bx=[sp+8]; cx=bp+cx+4; bp=[bp]; sp=cx+0; ret");
  if (!locals(8)) GTEST_SKIP() << "frame slots are not expanded yet";
  EXPECT_EQ(epilogue(), "bx=[bp-4]; sp=bp+0; pop bp; ret");
  EXPECT_EQ(epilogue(2), "ax=[bp-12]; dx=[bp-8]; bx=[bp-4]; cx=bp+cx+4; bp=[bp]; sp=cx+0; ret");
  need_frame_pointer = 0;
  // Without a frame pointer everything counts from sp: 8 bytes of locals, then ax at 8, dx at 12
  // and bx at 16. The return address is at 20, the amount added to sp.
  EXPECT_EQ(epilogue(), "bx=[sp+16]; sp=sp+20; ret");
  EXPECT_EQ(epilogue(2), "ax=[sp+8]; dx=[sp+12]; bx=[sp+16]; sp=sp+cx+20; ret");
}

}  // namespace

namespace {

class Trampoline : public TargetTest {};

// mov $chain, %ecx (B9, 4 bytes); jmp rel32 (E9, 4 bytes) to F - T - 10.
TEST_F(Trampoline, Stores) {
  run({});
  // Three distinct raw registers, so that a stored value can be told apart by comparing pointers,
  // as the test for chain below does.
  rtx t = gen_raw_REG(SI, 60), f = gen_raw_REG(SI, 61), chain = gen_raw_REG(SI, 62);
  push_insn_sequence();
  rtx difference = expand_binop(SI, sub_ops, f, t, nullptr, 1, METHOD_PATTERN_ONLY);
  rtx moved = emit_move_insn(gen_raw_REG(SI, 63), t);
  pop_insn_sequence();
  if (!difference || !moved) GTEST_SKIP() << "subtraction and moves are not expanded yet";
  push_insn_sequence();
  ix86_initialize_trampoline(t, f, chain);
  // Each store as mode, offset from T and what is stored.
  std::string stores;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    rtx p = insn_pattern(insn);
    // Only stores to memory are listed. Insns that work out the displacement in registers are
    // passed over, so the test does not depend on how many there are.
    if (code_of(p) != SET || code_of(set_dest(p)) != MEM) continue;
    rtx address = mem_address(set_dest(p)), value = set_src(p);
    // A store at T itself has the bare register as its address, which counts as offset 0.
    int32_t offset = code_of(address) == PLUS ? int_value(rtx_op(address, 1)) : 0;
    std::string what = code_of(value) == CONST_INT ? std::to_string(int_value(value))
                       : value == chain           ? "chain"
                                                  : "displacement";
    stores += std::string(mode_name(mode_of(set_dest(p)))) + "+" + std::to_string(offset) + "=" + what + " ";
  }
  pop_insn_sequence();
  // Opcodes print as signed bytes: 0xB9 is 185 - 256 = -71 and 0xE9 is 233 - 256 = -23. The last
  // store covers bytes 6 to 9, so the jump ends at T + 10, the point its displacement counts from.
  EXPECT_EQ(stores, "QI+0=-71 SI+1=chain QI+5=-23 SI+6=displacement ");
}

}  // namespace
