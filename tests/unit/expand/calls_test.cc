// The layout of a call's arguments, the block size, preallocation and the
// push of a narrow argument.
#include "expand/calls.h"

#include "expand/expr.h"
#include "expand/function.h"
#include "target-i386/i386-args.h"
#include "target-i386/i386.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

using CallArguments = ExpandTest;

tree int_cst(int value) {
  tree t = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  t->type = std_int_type;
  return t;
}

tree arguments_of(std::initializer_list<tree> values) {
  tree list = nullptr;
  for (tree v : values) list = chain_append(list, make_tree_list(nullptr, v));
  return list;
}

tree function_of(tree return_type, std::initializer_list<tree> parameter_types) {
  tree types = void_list_tree;
  for (auto it = std::rbegin(parameter_types); it != std::rend(parameter_types); ++it) {
    tree node = make_tree_list(nullptr, *it);
    node->chain = types;
    types = node;
  }
  tree type = function_type_returning(return_type, types);
  return build_decl_node(FUNCTION_DECL, identifier_from_string("callee"), type);
}

struct layout {
  int count;
  call_arg_record args[4];
  arg_size_pair size;
  int must_preallocate;
};

layout lay_out(tree fndecl, tree actuals) {
  layout l{};
  for (tree a = actuals; a; a = a->chain) l.count++;
  cumulative_args scan;
  init_cumulative_args(&scan, fndecl->type, nullptr);
  rtx old_stack_level = nullptr;
  int old_pending = 0;
  uint32_t flags = 0;
  lay_out_call_arguments(l.count, l.args, &l.size, l.count, actuals, fndecl, &scan, 0, &old_stack_level,
                         &old_pending, &l.must_preallocate, &flags);
  return l;
}

// Pushed arguments are laid out last first, so that index 0 is pushed
// first; an accumulated block holds them in order.
TEST_F(CallArguments, IndexesFollowTheOrderOfStoring) {
  tree a = int_cst(1), b = int_cst(2), c = int_cst(3);
  tree f = function_of(std_void_type, {std_int_type, std_int_type, std_int_type});
  struct {
    bool accumulate;
    tree first, last;
    int first_offset;
  } cases[] = {{false, c, a, 8}, {true, a, c, 0}};
  for (auto k : cases) {
    target_flags = k.accumulate ? target_flags | MASK_ACCUMULATE_OUTGOING_ARGS
                                : target_flags & ~uint32_t(MASK_ACCUMULATE_OUTGOING_ARGS);
    layout l = lay_out(f, arguments_of({a, b, c}));
    EXPECT_EQ(l.args[0].value_tree, k.first) << k.accumulate;
    EXPECT_EQ(l.args[1].value_tree, b);
    EXPECT_EQ(l.args[2].value_tree, k.last);
    EXPECT_EQ(l.args[0].offset.constant, k.first_offset) << k.accumulate;
    EXPECT_EQ(l.size.constant, 12);
    EXPECT_EQ(l.args[0].mode, SI);
  }
}

// The block is rounded to the preferred boundary from the bytes already
// pushed; the size before rounding is returned.
TEST_F(CallArguments, BlockSizeIsTheAlignmentFillerOverTheArguments) {
  struct {
    int bytes, pushed, boundary, rounded;
  } cases[] = {
      {12, 0, 128, 16},  // three ints
      {0, 0, 128, 0},    // no arguments, aligned already
      {0, 4, 128, 12},   // no arguments: the filler alone
      {12, 0, 32, 12},   // a word boundary adds nothing
      {6, 0, 128, 16},
  };
  for (auto c : cases) {
    current_function->expr_part->stack_push_total = c.pushed;
    arg_size_pair size{c.bytes, nullptr};
    EXPECT_EQ(compute_argument_block_size(0, &size, c.boundary), c.bytes);
    EXPECT_EQ(size.constant, c.rounded) << c.bytes << " " << c.pushed << " " << c.boundary;
  }
}

// Arguments of BLKmode that are calls, filling at least half of the block,
// are built in place: the block is preallocated.
TEST_F(CallArguments, LargeAggregateCallsForcePreallocation) {
  tree record = make_node(RECORD_TYPE);
  for (const char *name : {"a", "b", "c", "d", "e"}) {
    tree field = build_decl_node(FIELD_DECL, identifier_from_string(name), std_int_type);
    decl_context(field) = record;
    type_fields(record) = chain_append(type_fields(record), field);
  }
  layout_type(record);
  ASSERT_EQ(type_mode(record), BLK);
  tree g = function_of(record, {});
  tree call = build(CALL_EXPR, record, build_unary_expr(ADDR_EXPR, pointer_type_to(g->type), g), nullptr, nullptr);
  tree local = build_decl_node(VAR_DECL, identifier_from_string("s"), record);
  struct {
    tree first, second;
    int block;
    int preallocate;
  } cases[] = {
      {call, call, 40, 1},    // two calls fill the block
      {call, local, 40, 1},   // one call: exactly half
      {call, local, 48, 0},   // one call: less than half
      {local, local, 40, 0},  // no call
  };
  for (auto c : cases) {
    call_arg_record args[2] = {};
    args[0].value_tree = c.first;
    args[1].value_tree = c.second;
    arg_size_pair size{c.block, nullptr};
    EXPECT_EQ(decide_preallocation(0, 2, args, &size), c.preallocate) << c.block;
  }
}

// A char argument pushed without a block: the push takes 2 bytes, the
// slot 4, so 2 bytes of padding are pushed with it.
TEST_F(CallArguments, ANarrowPushIsPaddedToTheWord) {
  enable({"movqi", "movsi", "addsi3"});
  tree value = make_int_cst(7, 0);
  value->type = std_char_type;
  call_arg_record arg{};
  arg.value_tree = value;
  arg.mode = QI;
  arg.value = cint(7);
  arg.on_stack_too = 0;
  arg.size.constant = 4;
  store_one_arg(&arg, nullptr, 0, 0, 0);
  EXPECT_EQ(insns(),
            "(set r7 (plus:SI r7 -2))\n"
            "(set (mem:QI (pre_modify:SI r7 (plus:SI r7 -2))) 7)");
}

using RegisterBlocks = ExpandTest;

TEST_F(RegisterBlocks, TwoBytesFromARegisterAreOneHalfWordMove) {
  enable({"movhi", "movsi"});
  rtx block = gen_rtx_MEM(BLK, pseudo(SI));
  move_block_from_reg(1, block, 1, 2);
  EXPECT_EQ(insns(), "(set (mem:HI r58) r1:HI)");
}

// A group whose first element has no register: that part travels on the
// stack, and loads, stores and the usage list leave it out.
TEST_F(RegisterBlocks, AGroupsMissingFirstRegisterIsSkipped) {
  enable({"movsi"});
  auto element = [](rtx reg, int offset) { return gen_rtx_fmt_ee(EXPR_LIST, VOID, reg, cint(offset)); };
  rtx group = gen_rtx_fmt_E(PARALLEL, BLK,
                            make_rtvec_va(3, element(nullptr, 0), element(hard(SI, 1), 4), element(hard(SI, 2), 8)));
  rtx memory = gen_rtx_MEM(BLK, pseudo(SI));
  set_mem_align(memory, 32);

  emit_group_load(group, memory, 12);
  EXPECT_EQ(insns(),
            "(set r59 (mem:SI (plus:SI r58 4)))\n"
            "(set r60 (mem:SI (plus:SI r58 8)))\n"
            "(set r1 r59)\n"
            "(set r2 r60)");

  push_insn_sequence();
  emit_group_store(memory, group, 12);
  EXPECT_EQ(insns(),
            "(set r61 r1)\n"
            "(set r62 r2)\n"
            "(set (mem:SI (plus:SI r58 4)) r61)\n"
            "(set (mem:SI (plus:SI r58 8)) r62)");
  pop_insn_sequence();

  rtx usage = nullptr;
  use_register_group(&usage, group);
  EXPECT_EQ(text(usage), "(expr_list (use r2) (expr_list (use r1) nil))");
}

}  // namespace

// An integrated body that makes calls, copied while an enclosing call's
// stack arguments are stored into the accumulated area, runs with the
// stack lowered by its own outgoing area; a copy without calls, or one
// made while no argument is under construction, is left alone.
using InlinedCopy = ExpandTest;

TEST_F(InlinedCopy, TheStackIsLoweredAroundACopyThatMakesCalls) {
  enable({"movsi", "addsi3", "subsi3"});
  int saved_flags = target_flags;
  target_flags |= MASK_ACCUMULATE_OUTGOING_ARGS;
  struct row {
    int depth, outgoing;
    bool call;
    const char *expected;
  } rows[] = {
      {1, 16, true, "(set r58 7)\n(set r60 r7)\n(set r7 (plus:SI r7 -16))\n(set r59 1)\ncall (call (mem:QI 'f') 0)\n(set r7 r60)"},
      {1, 0, true, "(set r62 7)\n(set r64 r7)\n(set r63 1)\ncall (call (mem:QI 'f') 0)\n(set r7 r64)"},
      {1, 0, false, "(set r65 7)\n(set r66 1)"},
      {0, 16, true, "(set r67 7)\n(set r68 1)\ncall (call (mem:QI 'f') 0)"},
  };
  for (const row &r : rows) {
    function_context saved{};
    saved.outgoing_args_bytes = r.outgoing;
    push_insn_sequence();
    emit_move_insn(pseudo(SI), cint(7));
    rtx before = chain_last_insn();
    emit_move_insn(pseudo(SI), cint(1));
    if (r.call)
      emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
    stack_arg_construction_depth = r.depth;
    lower_stack_around_integration(before, &saved);
    stack_arg_construction_depth = 0;
    EXPECT_EQ(insns(), r.expected) << r.depth << " " << r.outgoing << " " << r.call;
    pop_insn_sequence();
  }
  target_flags = saved_flags;
}
