// Integration of saved bodies that no C function of this target makes:
// exception regions and their notes, restores of the frame and argument
// area registers, a block returned in a register, and the stack level of
// a body that allocates on the stack.  Each test saves a
// small callee and integrates a call of it into the test's function.
#include <cstdlib>
#include <string>

#include "core/flags.h"
#include "expand/except.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "rtl/emit-rtl.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

class IntegrateCopy : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    flag_no_inline = 0;
    caller = build_decl_node(FUNCTION_DECL, identifier_from_string("caller"),
                             function_type_returning(std_void_type, nullptr));
    decl_initial(caller) = make_node(BLOCK);
    current_function->function_tree = caller;
    current_function->block_tree_from_front_end = 1;
    current_function_tree = caller;
    emit_note(nullptr, NOTE_INSN_DELETED);
  }
  void TearDown() override {
    if (callee) {
      free_function_parse_state(callee);
      free_function_compile_state(callee);
    }
    flag_exceptions = 0;
    ExpandTest::TearDown();
  }

  // Makes the callee current, returning `type`, its body still to emit.
  tree begin_callee(tree type) {
    push_current_function_context();
    allocate_function_context();
    tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("g"), function_type_returning(type, nullptr));
    decl_result(fn) = build_decl_node(RESULT_DECL, nullptr, type);
    current_function->function_tree = fn;
    current_function_tree = fn;
    emit_note(nullptr, NOTE_INSN_DELETED);
    current_function->parm_setup_end = chain_last_insn();
    return fn;
  }
  // Saves the callee for inlining and makes the caller current again.
  void end_callee(tree fn) {
    save_for_inline(fn);
    callee = current_function;
    callee->inlinable = 1;
    pop_outer_function_context();
  }
  static rtx emit_test_call(const char *name) {
    return emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)), cint(0)));
  }
  // The copy of the call of `name` in the caller's chain.
  static rtx copied_call(const char *name) {
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (code_of(insn) == CALL_INSN && integrated_flag(insn)) {
        rtx address = mem_address(rtx_op(insn_pattern(insn), 0));
        if (code_of(address) == SYMBOL_REF && std::string(symbol_name(address)) == name) return insn;
      }
    return nullptr;
  }
  static int eh_note(rtx insn) {
    rtx note = lookup_reg_note(insn, REG_EH_REGION, nullptr);
    return note ? int(int_value(note_datum(note))) : -100;
  }
  static eh_region_record *region(int number) { return current_function->eh_part->regions_by_number[number]; }
  static tree zero() {
    tree z = make_int_cst(0, 0);
    z->type = std_int_type;
    return z;
  }
  // The insn whose single set stores into the register `regno`.
  static rtx setter_of(int regno) {
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
      if (rtx set = insn_p(insn) ? insn_single_set(insn) : nullptr;
          set && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == regno)
        return insn;
    return nullptr;
  }

  tree caller = nullptr;
  function_context *callee = nullptr;
};

// The callee's cleanup region 1 encloses region 2; the call is made
// inside the caller's region 2, after its region 1.  The copies are
// regions 3 and 4 under the caller's open region, the copied calls (the
// normal call of a call placeholder among them) and resumes name them, and a throw from the inner call reaches both copied
// cleanups and then the caller's.
TEST_F(IntegrateCopy, RegionsOfTheBodyNestInTheRegionOpenAtTheCall) {
  flag_exceptions = 1;
  tree fn = begin_callee(std_void_type);
  open_eh_region();
  emit_test_call("outer");
  // A call that may become a sibling call: its normal form is copied.
  push_insn_sequence();
  emit_test_call("placeholder");
  rtx normal = chain_first_insn();
  pop_insn_sequence();
  emit_call_insn(gen_rtx_fmt_uuuu(CALL_PLACEHOLDER, VOID, normal, nullptr, nullptr, nullptr));
  open_eh_region();
  emit_test_call("inner");
  close_eh_region_as_cleanup(zero());
  close_eh_region_as_cleanup(zero());
  attach_eh_regions_to_insns();
  end_callee(fn);

  open_eh_region();
  close_eh_region_as_throw(nullptr);
  open_eh_region();
  eh_region_record *at_call = current_function->eh_part->open_region;
  ASSERT_NE(expand_inline_function(fn, nullptr, nullptr, 1, std_void_type, nullptr), inline_failed_rtx());
  rtx outer = copied_call("outer"), inner = copied_call("inner");
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(eh_note(outer), 3);
  EXPECT_EQ(eh_note(inner), 4);
  ASSERT_NE(copied_call("placeholder"), nullptr);
  EXPECT_EQ(eh_note(copied_call("placeholder")), 3);
  close_eh_region_as_cleanup(zero());
  EXPECT_EQ(current_function->eh_part->region_count, 4);

  attach_eh_regions_to_insns();
  EXPECT_EQ(eh_note(outer), 3);
  EXPECT_EQ(eh_note(inner), 4);
  eh_region_record *copy1 = region(3), *copy2 = region(4);
  ASSERT_TRUE(copy1 && copy2);
  EXPECT_EQ(copy1->outer_region, at_call);
  EXPECT_EQ(at_call->first_inner, copy1);
  EXPECT_EQ(copy2->outer_region, copy1);
  EXPECT_EQ(copy1->region_kind, ERK_CLEANUP);
  for (eh_region_record *r : {copy1, copy2}) {
    ASSERT_NE(r->resume_insn, nullptr);
    EXPECT_TRUE(integrated_flag(r->resume_insn));
    EXPECT_EQ(text(insn_pattern(r->resume_insn)), "(resx " + std::to_string(r->number) + ")");
    ASSERT_NE(r->handler_label, nullptr);
    bool in_chain = false;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) in_chain |= insn == r->handler_label;
    EXPECT_TRUE(in_chain) << r->number;
  }
  int labels[3] = {};
  int n = 0;
  for (rtx l = reachable_handler_labels(inner); l && n < 3; l = rtx_op(l, 1)) labels[n++] = label_number(rtx_op(l, 0));
  EXPECT_EQ(n, 3);
  for (eh_region_record *r : {copy1, copy2, at_call}) {
    bool found = false;
    for (int i = 0; i < n; i++) found |= labels[i] == label_number(r->handler_label);
    EXPECT_TRUE(found) << r->number;
  }
}

// A region removed from the saved body handed its insns to the region
// around it; the copy keeps that: a note of a removed inner region names
// the copy of its outer one, and a note of a removed outermost region is
// dropped, so that the insn belongs to the region open at the call.
TEST_F(IntegrateCopy, NotesOfRemovedRegionsFollowTheRegionThatTookThemOver) {
  flag_exceptions = 1;
  tree fn = begin_callee(std_void_type);
  open_eh_region();
  open_eh_region();
  emit_test_call("inner");
  close_eh_region_as_cleanup(zero());
  close_eh_region_as_cleanup(zero());
  open_eh_region();
  emit_test_call("beside");
  close_eh_region_as_cleanup(zero());
  attach_eh_regions_to_insns();
  collect_exception_handler_labels();
  remove_eh_handler_for_label(region(2)->handler_label);
  remove_eh_handler_for_label(region(3)->handler_label);
  end_callee(fn);

  open_eh_region();
  ASSERT_NE(expand_inline_function(fn, nullptr, nullptr, 1, std_void_type, nullptr), inline_failed_rtx());
  close_eh_region_as_cleanup(zero());
  EXPECT_EQ(current_function->eh_part->region_count, 4);
  EXPECT_EQ(eh_note(copied_call("inner")), 2);
  EXPECT_EQ(eh_note(copied_call("beside")), -100);
  attach_eh_regions_to_insns();
  EXPECT_EQ(eh_note(copied_call("beside")), 1);
  ASSERT_NE(region(2), nullptr);
  EXPECT_EQ(region(2)->number, 2);
  EXPECT_EQ(region(2)->outer_region, region(1));
}

// The frame and argument area registers restored from a register: the
// copy restores them from that register less the constant by which the
// register standing for the area in the copy exceeds them.
TEST_F(IntegrateCopy, RestoresOfTheAreaRegistersTakeTheCopysAreasIntoAccount) {
  enable({"movsi", "addsi3"});
  tree fn = begin_callee(std_void_type);
  rtx saved = pseudo(SI);
  rtx slot = allocate_frame_slot(SI, 4, 32);
  emit_insn(gen_rtx_fmt_ee(SET, VOID, pseudo(SI), slot));
  current_function->incoming_args_bytes = 8;
  emit_insn(gen_rtx_fmt_ee(SET, VOID, gen_rtx_MEM(SI, virtual_incoming_args_reg), pseudo(SI)));
  emit_insn(gen_rtx_fmt_ee(SET, VOID, virtual_stack_vars_reg, saved));
  rtx restores[2] = {gen_rtx_fmt_ee(SET, VOID, virtual_incoming_args_reg, saved), gen_rtx_fmt_e(USE, VOID, saved)};
  rtvec v = new_rtvec(2);
  rtvec_elt(v, 0) = restores[0];
  rtvec_elt(v, 1) = restores[1];
  emit_insn(gen_rtx_fmt_E(PARALLEL, VOID, v));
  end_callee(fn);

  allocate_frame_slot(SI, 8, 32);  // the caller's own frame
  ASSERT_NE(expand_inline_function(fn, nullptr, nullptr, 1, std_void_type, nullptr), inline_failed_rtx());
  // The area registers are set to places in the caller's frame; each
  // restore subtracts that place's constant from the copy of `saved`.
  rtx saved_copy = nullptr;
  for (int area : {virtual_stack_vars_regnum, virtual_incoming_args_regnum}) {
    rtx restore = nullptr;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      rtx pattern = insn_pattern(insn);
      rtx set = code_of(pattern) == PARALLEL ? rtx_vec_elt(pattern, 0, 0) : pattern;
      if (code_of(set) == SET && code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == area) restore = set;
    }
    ASSERT_NE(restore, nullptr) << area;
    rtx value = set_src(restore);
    ASSERT_EQ(code_of(value), REG) << text(restore);
    rtx difference = insn_single_set(setter_of(reg_number(value)));
    ASSERT_NE(difference, nullptr);
    rtx sum = set_src(difference);
    ASSERT_EQ(code_of(sum), PLUS) << text(difference);
    ASSERT_EQ(code_of(rtx_op(sum, 0)), REG);
    EXPECT_GT(reg_number(rtx_op(sum, 0)), last_virtual_register);
    if (saved_copy) EXPECT_EQ(rtx_op(sum, 0), saved_copy);
    saved_copy = rtx_op(sum, 0);
    ASSERT_EQ(code_of(rtx_op(sum, 1)), CONST_INT);
    int32_t excess = -int32_t(int_value(rtx_op(sum, 1)));
    // Some register of the copy holds the area register's place at that
    // constant from the caller's frame register.
    bool found = false;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      rtx set = insn_p(insn) ? insn_single_set(insn) : nullptr;
      if (!set || code_of(set_dest(set)) != REG || reg_number(set_dest(set)) <= last_virtual_register) continue;
      rtx place = set_src(set);
      if (code_of(place) == PLUS && code_of(rtx_op(place, 0)) == REG &&
          reg_number(rtx_op(place, 0)) == virtual_stack_vars_regnum && code_of(rtx_op(place, 1)) == CONST_INT &&
          int_value(rtx_op(place, 1)) == excess)
        found = true;
    }
    EXPECT_TRUE(found) << area << " " << excess << "\n" << insns();
  }
}

// A 3-byte structure returned in a register: the copy's result register
// has the register's mode, and the value is a block in memory copied
// from it a byte at a time.
TEST_F(IntegrateCopy, ABlockReturnedInARegisterIsCopiedIntoMemory) {
  enable({"movqi", "movsi", "andsi3", "iorsi3", "ashlsi3", "lshrsi3"});
  tree record = make_node(RECORD_TYPE);
  for (const char *name : {"a", "b", "c"}) {
    tree field = build_decl_node(FIELD_DECL, identifier_from_string(name), std_char_type);
    decl_context(field) = record;
    type_fields(record) = chain_append(type_fields(record), field);
  }
  layout_type(record);
  ASSERT_EQ(type_mode(record), BLK);
  tree fn = begin_callee(record);
  rtx value_reg = hard(SI, 0);
  set_integrated_flag(value_reg);
  decl_rtl(decl_result(fn)) = value_reg;
  emit_insn(gen_rtx_fmt_ee(SET, VOID, value_reg, cint(0x030201)));
  emit_insn(gen_rtx_fmt_e(USE, VOID, value_reg));
  end_callee(fn);

  rtx value = expand_inline_function(fn, nullptr, nullptr, 0, record, nullptr);
  ASSERT_NE(value, inline_failed_rtx());
  ASSERT_EQ(code_of(value), MEM);
  EXPECT_EQ(mode_of(value), BLK);
  // The copied set went into a pseudo of the register's mode, which the
  // copy out of the register reads; the hard register is not touched.
  rtx result = nullptr;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    rtx set = insn_p(insn) ? insn_single_set(insn) : nullptr;
    if (!set) continue;
    EXPECT_FALSE(code_of(set_dest(set)) == REG && reg_number(set_dest(set)) == 0) << insn_text(insn);
    if (integrated_flag(insn) && code_of(set_src(set)) == CONST_INT && int_value(set_src(set)) == 0x030201)
      result = set_dest(set);
  }
  ASSERT_NE(result, nullptr) << insns();
  EXPECT_EQ(code_of(result), REG);
  EXPECT_EQ(mode_of(result), SI);
  EXPECT_GT(reg_number(result), last_virtual_register);
  int reads = 0, byte_stores = 0;
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
    rtx set = insn_p(insn) ? insn_single_set(insn) : nullptr;
    if (!set || integrated_flag(insn)) continue;
    if (reg_overlap_mentioned_p(result, set_src(set))) reads++;
    if (code_of(set_dest(set)) == MEM && mode_of(set_dest(set)) == QI) byte_stores++;
  }
  EXPECT_GE(reads, 1) << insns();
  EXPECT_EQ(byte_stores, 3) << insns();
}

}  // namespace

namespace {

// A body that allocates on the stack runs between a save of the stack
// pointer and its restore, after the copy's return label.
TEST_F(IntegrateCopy, TheStackLevelOfABodyThatAllocatesIsRestoredAfterIt) {
  enable({"movsi"});
  tree fn = begin_callee(std_void_type);
  current_function->has_alloca_call = 1;
  emit_insn(gen_rtx_fmt_ee(SET, VOID, pseudo(SI), cint(5)));
  emit_jump_insn(gen_rtx_fmt_(RETURN, VOID));
  emit_barrier();
  end_callee(fn);

  rtx value = expand_inline_function(fn, nullptr, nullptr, 1, std_void_type, nullptr);
  ASSERT_NE(value, inline_failed_rtx());
  // The level is saved into a pseudo before the copied body and put back
  // after the label that replaced its return.
  std::string text = insns();
  std::string body = "(set r58 r7)\n(set r59 5)\njump (set (pc) ";
  size_t at = text.find(body);
  ASSERT_NE(at, std::string::npos) << text;
  std::string label = text.substr(at + body.size(), text.find(')', at + body.size()) - at - body.size());
  EXPECT_NE(text.find(label + ":\n(set r7 r58)\n"), std::string::npos) << text;
}

}  // namespace
