// The inlining test's size limits, the table of entry values of hard
// registers, the copy of a saved block tree, integrations of saved
// functions made by hand whose parameter homes or results no C function
// of this target has, and the known values of a copy (hard registers,
// double words and reals, which few C bodies give the integration).
// Integration itself is checked end to end by
// tests/lit/opt/rtl-inline.c and tests/run/programs/rtl-inline.c.
#include "expand/integrate.h"

#include <cstdlib>
#include <cstring>

#include "core/flags.h"
#include "core/params.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "expand/function.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "support/xmalloc.h"
#include "tree/real.h"
#include "tests/unit/expand/expand_test.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

using InlineLimits = ExpandTest;
using InitialValues = ExpandTest;

// A function of the given number of int parameters, declared inline or
// not, made current with a body of `body_insns` insns after the
// parameter set-up.
tree open_function(int parms, bool declared_inline, int body_insns) {
  // The parameters' defaults, as option decoding enters them.
  reset_params();
  append_params(default_param_rows, LAST_PARAM);
  tree list = nullptr;
  for (int i = 0; i < parms; i++) {
    tree p = build_decl_node(PARM_DECL, identifier_from_string("p"), std_int_type);
    p->chain = list;
    list = p;
  }
  tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), function_type_returning(std_int_type, nullptr));
  decl_arguments(fn) = list;
  as_decl(fn)->inline_flag = declared_inline;
  current_function->function_tree = fn;
  current_function_tree = fn;
  emit_note(nullptr, NOTE_INSN_DELETED);
  current_function->parm_setup_end = chain_last_insn();
  rtx reg = pseudo(SI);
  for (int i = 0; i < body_insns; i++) {
    emit_insn(gen_rtx_fmt_ee(SET, VOID, reg, cint(i)));
    emit_note(nullptr, NOTE_INSN_LOOP_BEG);  // notes do not count
  }
  return fn;
}

TEST_F(InlineLimits, BodySizeAgainstTheLimitOfEachKindOfFunction) {
  struct {
    int parms;
    bool declared_inline;
    bool size;
    int insns;
    bool too_large;
  } cases[] = {
      {2, true, false, 615, false}, {2, true, false, 616, true},  // 600 + 8 x 2
      {0, false, false, 63, false}, {0, false, false, 64, true},  // 8 x 0 + 64
      {0, false, true, 0, false},   {0, false, true, 1, true},    // (3 x 0) / 2 + 1
      {4, false, true, 6, false},   {4, false, true, 7, true},    // (3 x 4) / 2 + 1
  };
  for (auto c : cases) {
    free_function_compile_state(current_function);
    allocate_function_context();
    opt_size = c.size;
    tree fn = open_function(c.parms, c.declared_inline, c.insns);
    const char *reason = reason_function_cannot_inline(fn);
    if (c.too_large)
      EXPECT_STREQ(reason, "function too large to be inline") << c.parms << " " << c.insns;
    else
      EXPECT_EQ(reason, nullptr) << c.parms << " " << c.insns << " " << reason;
  }
}

TEST_F(InlineLimits, TheNextInsnUidAboveThreeTimesTheLimitIsTooLargeAtOnce) {
  tree fn = open_function(2, true, 1);
  current_emit_status->next_uid = 1848;
  EXPECT_EQ(reason_function_cannot_inline(fn), nullptr);
  current_emit_status->next_uid = 1849;
  EXPECT_STREQ(reason_function_cannot_inline(fn), "function too large to be inline");
}

TEST_F(InlineLimits, RefusalsComeInTheirOrder) {
  tree fn = open_function(1, true, 1);
  current_function->has_nested_functions = 1;
  EXPECT_STREQ(reason_function_cannot_inline(fn), "function with nested functions cannot be inline");
  current_function->has_alloca_call = 1;
  EXPECT_STREQ(reason_function_cannot_inline(fn), "function using alloca cannot be inline");
  current_function->old_style_varargs = 1;
  EXPECT_STREQ(reason_function_cannot_inline(fn), "varargs function cannot be inline");
  as_decl(fn)->uninlinable = 1;
  EXPECT_STREQ(reason_function_cannot_inline(fn), "function cannot be inline");
}

TEST_F(InitialValues, OnePseudoPerRegisterAndTheTableGrowsByFive) {
  rtx first = make_initial_value_pseudo(SI, 0);
  EXPECT_EQ(make_initial_value_pseudo(SI, 0), first);
  EXPECT_EQ(initial_value_pseudo(SI, 0), first);
  EXPECT_EQ(initial_value_pseudo(SI, 1), nullptr);
  EXPECT_EQ(current_function->initial_values->allocated, 5);
  for (int r = 1; r < 5; r++) make_initial_value_pseudo(SI, r);
  EXPECT_EQ(current_function->initial_values->allocated, 5);
  rtx sixth = make_initial_value_pseudo(SI, 5);
  EXPECT_EQ(current_function->initial_values->used, 6);
  EXPECT_EQ(current_function->initial_values->allocated, 10);
  EXPECT_EQ(make_initial_value_pseudo(SI, 0), first);
  rtx hard_reg = hard_reg_for_initial_value_pseudo(current_function, sixth);
  ASSERT_NE(hard_reg, nullptr);
  EXPECT_EQ(reg_number(hard_reg), 5);
  EXPECT_EQ(hard_reg_for_initial_value_pseudo(current_function, pseudo(SI)), nullptr);
}

TEST_F(InitialValues, TheLoadsFollowTheFirstInsnAndNoTableEmitsNothing) {
  enable({"movsi"});
  emit_note(nullptr, NOTE_INSN_DELETED);
  rtx body = emit_insn(gen_rtx_fmt_e(USE, VOID, cint(0)));
  emit_initial_value_moves();
  EXPECT_EQ(insn_prev(body), chain_first_insn());
  rtx p = make_initial_value_pseudo(SI, 1);
  emit_initial_value_moves();
  rtx load = insn_next(chain_first_insn());
  ASSERT_NE(load, body);
  rtx set = insn_single_set(load);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set_dest(set), p);
  EXPECT_EQ(reg_number(set_src(set)), 1);
  EXPECT_EQ(insn_next(load), body);
}

}  // namespace

namespace {

using DuplicateDecl = ExpandTest;

TEST_F(DuplicateDecl, ParametersBecomeVariablesOfTheCallerAndOthersAreCopied) {
  tree from = build_decl_node(FUNCTION_DECL, identifier_from_string("from"), function_type_returning(std_int_type, nullptr));
  tree to = build_decl_node(FUNCTION_DECL, identifier_from_string("to"), function_type_returning(std_int_type, nullptr));
  tree parm = build_decl_node(PARM_DECL, identifier_from_string("p"), std_int_type);
  decl_context(parm) = from;
  parm->addressable_flag = 1;
  parm->volatile_flag = 1;
  decl_rtl(parm) = pseudo(SI);
  tree v = duplicate_decl_for_inlining(parm, from, to);
  EXPECT_EQ(v->code, VAR_DECL);
  EXPECT_EQ(decl_name(v), decl_name(parm));
  EXPECT_TRUE(v->addressable_flag && v->volatile_flag && v->used_flag);
  EXPECT_EQ(decl_rtl(v), nullptr);
  EXPECT_EQ(as_decl(v)->abstract_origin, parm);
  EXPECT_EQ(decl_context(v), to);

  tree label = build_decl_node(LABEL_DECL, identifier_from_string("l"), nullptr);
  decl_context(label) = from;
  label->addressable_flag = 1;
  tree l = duplicate_decl_for_inlining(label, from, to);
  EXPECT_NE(l, label);
  EXPECT_EQ(l->code, LABEL_DECL);
  EXPECT_FALSE(l->addressable_flag);
  // A copy of a copy keeps the first origin.
  EXPECT_EQ(as_decl(duplicate_decl_for_inlining(l, from, to))->abstract_origin, label);

  tree stat = build_decl_node(VAR_DECL, identifier_from_string("s"), std_int_type);
  decl_context(stat) = from;
  stat->static_flag = 1;
  EXPECT_EQ(decl_context(duplicate_decl_for_inlining(stat, from, to)), from);
}

}  // namespace

namespace {

using CopiedBlocks = ExpandTest;

// A saved tree: an outermost block with a register variable and a
// concat one, and more sub-blocks than the first size of the block map,
// the last with a block of its own.  Every block of the copy is found by
// its origin once the map is sorted; the variables are the caller's with
// the renamed homes recorded as the registers' declarations.
TEST_F(CopiedBlocks, EveryCopyIsFoundByItsOriginAndTheHomesAreRenamed) {
  tree from = build_decl_node(FUNCTION_DECL, identifier_from_string("from"), function_type_returning(std_int_type, nullptr));
  tree to = build_decl_node(FUNCTION_DECL, identifier_from_string("to"), function_type_returning(std_int_type, nullptr));
  current_function_tree = to;
  tree outermost = make_node(BLOCK);
  outermost->used_flag = 1;
  tree v = build_decl_node(VAR_DECL, identifier_from_string("v"), std_int_type);
  decl_context(v) = from;
  decl_rtl(v) = pseudo(SI);
  tree w = build_decl_node(VAR_DECL, identifier_from_string("w"), std_int_type);
  decl_context(w) = from;
  decl_rtl(w) = gen_rtx_fmt_ee(CONCAT, DI, pseudo(SI), pseudo(SI));
  v->chain = w;
  as_block(outermost)->vars = v;
  constexpr int inner_count = 24;
  tree inner[inner_count];
  tree *link = &as_block(outermost)->subblocks;
  for (int i = 0; i < inner_count; i++) {
    inner[i] = make_node(BLOCK);
    as_block(inner[i])->supercontext = outermost;
    *link = inner[i];
    link = &inner[i]->chain;
  }
  tree deepest = make_node(BLOCK);
  as_block(inner[inner_count - 1])->subblocks = deepest;

  inline_copy_map map{};
  map.is_integration = 1;
  map.inlined_decl = from;
  map.register_limit = pseudo_reg_limit() + 1;
  map.register_renames = static_cast<rtx *>(xcalloc(size_t(map.register_limit), sizeof(rtx)));
  map.copied_blocks = virtual_array_create(10, sizeof(tree), "block_map");
  tree copy = integrate_block_tree(outermost, &map);
  EXPECT_EQ(map.copied_blocks->elements_used, inner_count + 2);
  std::qsort(virtual_array_elements<tree>(map.copied_blocks), size_t(map.copied_blocks->elements_used), sizeof(tree),
             compare_block_origins);

  EXPECT_EQ(find_block_by_origin(&map, outermost), copy);
  EXPECT_TRUE(copy->used_flag);
  tree sub = as_block(copy)->subblocks;
  for (int i = 0; i < inner_count; i++, sub = sub->chain) {
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(find_block_by_origin(&map, inner[i]), sub);
    EXPECT_EQ(as_block(sub)->supercontext, copy);
    EXPECT_FALSE(sub->used_flag);
  }
  EXPECT_EQ(sub, nullptr);
  tree deepest_copy = find_block_by_origin(&map, deepest);
  ASSERT_NE(deepest_copy, nullptr);
  EXPECT_NE(deepest_copy, deepest);
  EXPECT_EQ(as_block(deepest_copy)->supercontext, find_block_by_origin(&map, inner[inner_count - 1]));
  EXPECT_EQ(find_block_by_origin(&map, from), nullptr);
  EXPECT_EQ(find_block_by_origin(&map, nullptr), nullptr);

  tree v_copy = as_block(copy)->vars;
  ASSERT_NE(v_copy, nullptr);
  EXPECT_EQ(as_decl(v_copy)->abstract_origin, v);
  EXPECT_EQ(decl_context(v_copy), to);
  rtx v_home = decl_rtl(v_copy);
  ASSERT_NE(v_home, nullptr);
  ASSERT_EQ(code_of(v_home), REG);
  EXPECT_NE(reg_number(v_home), reg_number(decl_rtl(v)));
  EXPECT_EQ(current_emit_status->reg_decl[reg_number(v_home)], v_copy);
  tree w_copy = v_copy->chain;
  ASSERT_NE(w_copy, nullptr);
  EXPECT_EQ(w_copy->chain, nullptr);
  rtx w_home = decl_rtl(w_copy);
  ASSERT_EQ(code_of(w_home), CONCAT);
  EXPECT_EQ(current_emit_status->reg_decl[reg_number(rtx_op(w_home, 0))], w_copy);
  EXPECT_EQ(current_emit_status->reg_decl[reg_number(rtx_op(w_home, 1))], w_copy);
  // The saved tree is left as it was.
  EXPECT_EQ(as_block(outermost)->vars, v);

  std::free(map.register_renames);
  std::free(map.copied_blocks);
}

using KnownValues = ExpandTest;

struct known_values_map {
  inline_copy_map map{};
  known_values_map() {
    map.known_values_length = pseudo_reg_limit() + 8;
    map.known_values = static_cast<known_value_entry *>(xcalloc(size_t(map.known_values_length), sizeof(known_value_entry)));
  }
  ~known_values_map() { std::free(map.known_values); }
  rtx known(int regno) {
    if (regno >= map.known_values_length) return nullptr;
    known_value_entry &e = map.known_values[regno];
    return e.equivalent && e.age >= map.value_age ? e.equivalent : nullptr;
  }
  // x with the known values put in (no insn to keep matching).
  rtx substituted(rtx x) {
    subst_constants(&x, nullptr, &map, false);
    apply_pending_changes();
    return x;
  }
};

rtx set_of(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }

rtx real_of(const char *text, machine_mode mode) {
  real_value r = real_from_string(text, mode);
  rtx x = gen_rtx_CONST_DOUBLE(mode, 0, 0);
  int32_t words[5];
  std::memcpy(words, &r, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(x, i) = words[i];
  return x;
}

// A hard register's stored constant is used where it is read in the mode
// it was stored in, and in nothing else: not a part of it, not a wider
// read, not a register that spans it; a store of a wider value over it
// forgets it, and a hard register that is a user's variable keeps its
// name.
TEST_F(KnownValues, AHardRegisterIsKnownInTheModeItWasStoredIn) {
  known_values_map m;
  substitute_known_constants(emit_insn(set_of(hard(SI, 1), cint(300))), &m.map);
  ASSERT_NE(m.known(1), nullptr);
  EXPECT_EQ(text(m.substituted(gen_rtx_fmt_ee(PLUS, SI, hard(SI, 1), cint(2)))), "302");
  EXPECT_EQ(text(m.substituted(hard(QI, 1))), text(hard(QI, 1)));
  EXPECT_EQ(text(m.substituted(hard(DI, 1))), text(hard(DI, 1)));
  EXPECT_EQ(text(m.substituted(hard(DI, 0))), text(hard(DI, 0)));
  rtx user = hard(SI, 1);
  mark_user_reg(user);
  EXPECT_EQ(m.substituted(user), user);
  // Two registers from 0 on: the store reaches register 1.
  substitute_known_constants(emit_insn(set_of(hard(DI, 0), gen_rtx_CONST_DOUBLE(VOID, 7, 1))), &m.map);
  EXPECT_EQ(m.known(1), nullptr);
  ASSERT_NE(m.known(0), nullptr);
  EXPECT_EQ(text(m.substituted(hard(SI, 0))), text(hard(SI, 0)));
  // A store into its high half forgets the double word.
  substitute_known_constants(emit_insn(set_of(hard(SI, 1), cint(9))), &m.map);
  EXPECT_EQ(m.known(0), nullptr);
  ASSERT_NE(m.known(1), nullptr);
  // The condition codes after a compare of constants decide a jump.
  substitute_known_constants(emit_insn(set_of(hard(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, hard(SI, 2), cint(4)))), &m.map);
  EXPECT_EQ(m.known(17), nullptr);
  substitute_known_constants(emit_insn(set_of(hard(SI, 2), cint(3))), &m.map);
  substitute_known_constants(emit_insn(set_of(hard(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, hard(SI, 2), cint(4)))), &m.map);
  rtx label = new_code_label();
  rtx jump = emit_jump_insn(set_of(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(LT, VOID, hard(CC, 17), cint(0)),
                                                             gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)));
  substitute_known_constants(jump, &m.map);
  ASSERT_NE(m.map.known_jump_value, nullptr);
  EXPECT_EQ(code_of(m.map.known_jump_value), LABEL_REF);
  // Read in another condition-code mode the flags mean something else.
  rtx other = emit_jump_insn(set_of(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, gen_rtx_fmt_ee(EQ, VOID, hard(CCZ, 17), cint(0)),
                                                              gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)));
  substitute_known_constants(other, &m.map);
  EXPECT_EQ(m.map.known_jump_value, nullptr);
}

// Double words and reals fold like narrow integers: the parts of a known
// double word, a sum of known reals (whose value the set records) and a
// compare of them that decides a jump (though not through the flags).  A
// register that must stay one (an addressof's) keeps its name.
TEST_F(KnownValues, ValuesOfEveryModeFoldWhereARegisterMayGiveWay) {
  known_values_map m;
  rtx wide = pseudo(DI);
  m.map.known_values[reg_number(wide)] = known_value_entry{gen_rtx_CONST_DOUBLE(VOID, 5, 2), 0xffffffffu};
  EXPECT_EQ(text(m.substituted(gen_rtx_SUBREG(SI, wide, 4))), "2");
  EXPECT_EQ(text(m.substituted(gen_rtx_SUBREG(SI, wide, 0))), "5");
  rtx half = m.substituted(gen_rtx_fmt_ee(LSHIFTRT, DI, wide, cint(33)));
  EXPECT_EQ(text(half), "1");

  rtx a = pseudo(DF), b = pseudo(DF);
  m.map.known_values[reg_number(a)] = known_value_entry{real_of("1.25", DF), 0xffffffffu};
  m.map.pending_value_count = 0;
  rtx pattern = set_of(b, gen_rtx_fmt_ee(PLUS, DF, a, a));
  subst_constants(&pattern, nullptr, &m.map, false);
  apply_pending_changes();
  ASSERT_EQ(m.map.pending_value_count, 1);
  EXPECT_EQ(m.map.pending_values[0][0], b);
  rtx sum = m.map.pending_values[0][1];
  ASSERT_EQ(code_of(sum), CONST_DOUBLE);
  EXPECT_EQ(mode_of(sum), DF);
  EXPECT_EQ(real_compare_values(const_double_real_value(sum), real_from_string("2.5", DF)), 0);
  // A jump that compares reals, with the clobbers of its compare, goes
  // the way the known values say.
  rtx c = pseudo(DF);
  m.map.known_values[reg_number(c)] = known_value_entry{real_of("3", DF), 0xffffffffu};
  rtx label = new_code_label();
  rtx test = gen_rtx_fmt_ee(GT, VOID, a, c);
  rtx jump = emit_jump_insn(gen_rtx_fmt_E(
      PARALLEL, VOID,
      make_rtvec_va(2, set_of(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)),
                    gen_rtx_fmt_e(CLOBBER, VOID, hard(CCFP, 18)))));
  substitute_known_constants(jump, &m.map);
  EXPECT_EQ(m.map.known_jump_value, pc_expr);
  // Flags set by a compare of reals are read with the unsigned tests of
  // integers: such a compare is not recorded.
  substitute_known_constants(emit_insn(set_of(hard(CCFP, 17), gen_rtx_fmt_ee(COMPARE, CCFP, a, c))), &m.map);
  EXPECT_EQ(m.known(17), nullptr);
  // The register of an addressof is a variable's home, not its value.
  rtx var = pseudo(SI);
  m.map.known_values[reg_number(var)] = known_value_entry{cint(5), 0xffffffffu};
  rtx through = gen_rtx_MEM(SI, gen_rtx_fmt_eit(ADDRESSOF, SI, var, reg_number(var), nullptr));
  EXPECT_EQ(rtx_op(mem_address(m.substituted(through)), 0), var);
  // In memory-only mode a register outside an address stays.
  rtx kept = set_of(b, a);
  subst_constants(&kept, nullptr, &m.map, true);
  apply_pending_changes();
  EXPECT_EQ(set_src(kept), a);
}

}  // namespace

namespace {

// Integrations of homes and results that no C function of this target
// has: a saved function is made by hand (int f (int x) whose x lives in
// the place the incoming pointer names, or whose result is set in a
// register wider than a word), saved, and integrated into a fresh caller.
class IntegrateByHand : public ExpandTest {
 protected:
  void TearDown() override {
    if (callee) {
      free_function_parse_state(callee);
      free_function_compile_state(callee);
    }
    ExpandTest::TearDown();
  }
  // The callee's declaration, current and ready for its insns.
  tree open_callee(machine_mode result_mode, bool with_parm) {
    tree types = void_list_tree;
    tree parm = nullptr;
    if (with_parm) {
      parm = build_decl_node(PARM_DECL, identifier_from_string("x"), std_int_type);
      decl_arg_type(parm) = std_int_type;
      types = make_tree_list(nullptr, std_int_type);
      types->chain = void_list_tree;
    }
    tree fn = build_decl_node(FUNCTION_DECL, identifier_from_string("f"), function_type_returning(std_int_type, types));
    decl_arguments(fn) = parm;
    if (parm) decl_context(parm) = fn;
    tree result = build_decl_node(RESULT_DECL, nullptr, std_int_type);
    decl_context(result) = fn;
    decl_result(fn) = result;
    decl_rtl(result) = pseudo(result_mode);
    current_function->function_tree = fn;
    current_function_tree = fn;
    emit_note(nullptr, NOTE_INSN_DELETED);
    return fn;
  }
  // Saves the callee and makes a fresh caller current.
  void save_and_open_caller(tree fn) {
    flag_no_inline = 0;
    current_function->parm_setup_end = current_function->parm_setup_end ? current_function->parm_setup_end
                                                                        : chain_first_insn();
    save_for_inline(fn);
    callee = current_function;
    callee->inlinable = 1;
    allocate_function_context();
    tree caller = build_decl_node(FUNCTION_DECL, identifier_from_string("g"), function_type_returning(std_int_type, nullptr));
    current_function->function_tree = caller;
    current_function_tree = caller;
    current_function->block_tree_from_front_end = 1;
    emit_note(nullptr, NOTE_INSN_DELETED);
  }
  function_context *callee = nullptr;
};

tree int_constant(int value) {
  tree t = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  t->type = std_int_type;
  return t;
}

// The set of the copy whose source reads memory, or null.
rtx copied_load() {
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == SET &&
        code_of(set_src(insn_pattern(insn))) == MEM && integrated_flag(insn))
      return insn_pattern(insn);
  return nullptr;
}

// The argument goes into a kept temporary of the caller; the pseudo that
// held the incoming address holds the temporary's, which is known, so the
// copied load reads the temporary's place in the frame directly.
TEST_F(IntegrateByHand, AnObjectPassedByInvisibleReferenceIsReadFromATemporary) {
  enable({"movsi", "addsi3"});
  tree fn = open_callee(SI, true);
  rtx address = pseudo(SI);
  emit_insn(gen_rtx_fmt_ee(SET, VOID, address, gen_rtx_MEM(SI, hard(SI, virtual_incoming_args_regnum))));
  current_function->parm_setup_end = chain_last_insn();
  decl_rtl(decl_arguments(fn)) = gen_rtx_MEM(SI, address);
  rtx result = decl_rtl(decl_result(fn));
  emit_insn(gen_rtx_fmt_ee(SET, VOID, result, gen_rtx_MEM(SI, address)));
  save_and_open_caller(fn);
  ASSERT_NE(callee->inline_arg_vector, nullptr);
  ASSERT_EQ(code_of(rtvec_elt(callee->inline_arg_vector, 0)), MEM);

  rtx value = expand_inline_function(fn, make_tree_list(nullptr, int_constant(7)), nullptr, 0, std_int_type, nullptr);
  ASSERT_NE(value, inline_failed_rtx()) << insns();
  ASSERT_EQ(code_of(value), REG);
  // The store of the argument into the temporary, then the copy's load
  // from the same place into the call's value.
  rtx store = nullptr;
  for (rtx insn = chain_first_insn(); insn && !store; insn = insn_next(insn))
    if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == SET && code_of(set_dest(insn_pattern(insn))) == MEM)
      store = insn_pattern(insn);
  ASSERT_NE(store, nullptr) << insns();
  EXPECT_EQ(text(set_src(store)), "7");
  rtx load = copied_load();
  ASSERT_NE(load, nullptr) << insns();
  EXPECT_EQ(text(mem_address(set_src(load))), text(mem_address(set_dest(store)))) << insns();
  EXPECT_NE(code_of(mem_address(set_src(load))), REG) << insns();
  EXPECT_EQ(set_dest(load), value) << insns();
  temp_slot *slot = temp_slot_for_address(mem_address(set_dest(store)));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->keep_mode, 1);
}

// A result set in a register wider than a word: the copy sets a new
// register of that mode, and the call's value is its low part.
TEST_F(IntegrateByHand, AResultWiderThanAWordReachesTheCallThroughItsLowPart) {
  tree fn = open_callee(DI, false);
  rtx result = decl_rtl(decl_result(fn));
  rtx global = gen_rtx_MEM(DI, gen_rtx_fmt_s(SYMBOL_REF, SI, "wide"));
  emit_insn(gen_rtx_fmt_ee(SET, VOID, result, global));
  save_and_open_caller(fn);

  rtx value = expand_inline_function(fn, nullptr, nullptr, 0, std_int_type, nullptr);
  ASSERT_NE(value, inline_failed_rtx()) << insns();
  ASSERT_EQ(code_of(value), SUBREG) << insns();
  EXPECT_EQ(mode_of(value), SI);
  EXPECT_EQ(subreg_byte(value), 0);
  rtx load = copied_load();
  ASSERT_NE(load, nullptr) << insns();
  EXPECT_EQ(set_dest(load), subreg_inner(value)) << insns();
  EXPECT_EQ(mode_of(set_dest(load)), DI);
}

}  // namespace
