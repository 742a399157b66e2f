// Calling conventions: the argument scan under regparm, fastcall and
// stdcall, the bytes a callee pops, return registers and values returned
// in memory, and the -mdebug-arg trace.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expand/function.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/target_fixture.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Builds function types as tree nodes and hands them straight to the i386 calling-convention
// hooks, so no source text is compiled. One helper makes the type, with its prototype and
// attribute. The other walks an argument scan over a list of modes and writes down the register or
// stack choice at every step. The expected values depend on the options of the latest run call, so
// a check moved past another run may change its answer.
class Conventions : public TargetTest {
 protected:
  // A function type of the argument types, variadic when the list does
  // not end in void, with one attribute (and its integer argument, when
  // not negative).
  static tree function_type(std::vector<tree> args, bool variadic = false, const char *attribute = nullptr,
                            int argument = -1) {
    // A void at the end of the list marks a complete prototype; a variadic type lacks it. With no
    // arguments, the variadic form is therefore a null list, the same as an old-style type without
    // a prototype, while the other form means (void).
    tree list = variadic ? nullptr : tree_list_cons(nullptr, std_void_type, nullptr);
    // Cons adds at the front, so the walk goes backwards to leave the arguments in their given
    // order ahead of the void.
    for (auto it = args.rbegin(); it != args.rend(); ++it) list = tree_list_cons(nullptr, *it, list);
    tree type = function_type_returning(std_int_type, list);
    if (!attribute) return type;
    // Zero is a real attribute argument, as in regparm(0), so a negative number has to mean that
    // there is none.
    tree value = argument >= 0 ? tree_list_cons(nullptr, make_int_cst(uint32_t(argument), 0), nullptr) : nullptr;
    return type_with_attributes(type, tree_list_cons(identifier_from_string(attribute), value, nullptr));
  }
  // Where each argument of the modes goes: a register name or "stack".
  static std::string placement(tree type, std::vector<machine_mode> modes) {
    // The modes need not match the argument types of the function type. The scan gets a null type
    // for every argument, so the mode alone gives its size.
    cumulative_args scan;
    init_cumulative_args(&scan, type, nullptr);
    std::string text;
    for (machine_mode mode : modes) {
      // Asking for the place does not use it up; the advance below does. Without that step every
      // argument would be offered the same register.
      rtx reg = function_arg(&scan, mode, nullptr, 1);
      text += reg ? hard_register_name_table[reg_number(reg)] : "stack";
      text += " ";
      function_arg_advance(&scan, mode, nullptr, 1);
    }
    return text + "nregs " + std::to_string(scan.nregs);
  }
};

TEST_F(Conventions, ArgumentRegisters) {
  run({});
  tree i = std_int_type;
  // Two of the three registers are used, which leaves nregs at 1.
  EXPECT_EQ(placement(function_type({i, i}, false, "regparm", 3), {SI, SI}), "ax dx nregs 1");
  EXPECT_EQ(placement(function_type({i, i, i}, false, "fastcall"), {SI, SI, SI}), "cx dx stack nregs 0");
  // A long long first argument goes on the stack but uses up both
  // registers.
  EXPECT_EQ(placement(function_type({std_long_long_type, i}, false, "fastcall"), {DI, SI}), "stack stack nregs 0");
  // A variadic function gets no register arguments, whatever its regparm attribute says.
  EXPECT_EQ(placement(function_type({i, i}, true, "regparm", 2), {SI, SI}), "stack stack nregs 0");
  EXPECT_EQ(placement(function_type({i, i}), {SI, SI}), "stack stack nregs 0");
  // The DF value goes on the stack but still counts as two words: 3 - 2 leaves one register, so
  // the SI value skips ax and dx and lands in cx.
  EXPECT_EQ(placement(function_type({i}, false, "regparm", 3), {DF, SI}), "stack cx nregs 0");
  // A DI value needs two registers and exactly two are free. It starts at ax and leaves none for
  // the SI value.
  EXPECT_EQ(placement(function_type({i}, false, "regparm", 2), {DI, SI}), "ax stack nregs 0");

  run({"-mregparm=2"});
  EXPECT_EQ(placement(function_type({i, i, i}), {SI, SI, SI}), "ax dx stack nregs 0");
  // The attribute overrides the option, even when it lowers the count to zero.
  EXPECT_EQ(placement(function_type({i, i}, false, "regparm", 0), {SI, SI}), "stack stack nregs 0");

  cumulative_args scan;
  init_cumulative_args(&scan, function_type({i}), nullptr);
  // VOID mode yields the constant -1, which is neither a register nor null. Do not pass VOID to
  // placement, which would ask for its register number.
  EXPECT_EQ(function_arg(&scan, VOID, nullptr, 1), const_int_m1);
  EXPECT_EQ(scan.maybe_vaarg, 0);
  init_cumulative_args(&scan, function_type_returning(std_int_type, nullptr), nullptr);
  EXPECT_EQ(scan.maybe_vaarg, 1);

  // Which functions receive something in ax (which a stack probe
  // overwrites).
  EXPECT_EQ(ix86_ax_carries_argument_p(function_type({i}, false, "regparm", 1)), 1);
  // Fastcall starts with cx, so ax stays free.
  EXPECT_EQ(ix86_ax_carries_argument_p(function_type({i}, false, "fastcall")), 0);
  EXPECT_EQ(ix86_ax_carries_argument_p(function_type({i}, true, "regparm", 3)), 0);
  EXPECT_EQ(ix86_ax_carries_argument_p(function_type({}, false, "regparm", 3)), 0);
  EXPECT_EQ(ix86_ax_carries_argument_p(function_type({i}, false, "regparm", 0)), 0);

  // Register 2 (cx) counts although the options in force allow just ax and dx: the answer does not
  // follow -mregparm.
  EXPECT_EQ(ix86_function_arg_regno_p(2), 1);
  EXPECT_EQ(ix86_function_arg_regno_p(3), 0);
  EXPECT_EQ(ix86_function_arg_regno_p(21), 0);
}

TEST_F(Conventions, PoppedBytes) {
  tree i = std_int_type;
  tree library = identifier_from_string("__divdi3");
  run({});
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type({i}), 4), 0);
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type({i}, false, "stdcall"), 4), 4);
  // The last parameter is the number of argument bytes on the stack. Of three ints, fastcall takes
  // two in registers, which leaves 4 bytes to pop.
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type({i, i, i}, false, "fastcall"), 4), 4);
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type({i}, true, "stdcall"), 4), 0);
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type_returning(std_int_type, nullptr), 8), 0);
  run({"-mrtd"});
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type({i}), 4), 4);
  // A library function, passed by its identifier, is exempt from -mrtd, but an explicit stdcall on
  // its type still counts, as the last of these checks shows.
  EXPECT_EQ(ix86_bytes_popped_on_return(library, function_type({i}), 4), 0);
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type({i}, false, "cdecl"), 4), 0);
  EXPECT_EQ(ix86_bytes_popped_on_return(library, function_type({i}, false, "stdcall"), 4), 4);
  // An old-style type has no prototype: the callee pops what was passed.
  EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type_returning(std_int_type, nullptr), 8), 8);

  // A structure returned in memory: the callee pops the hidden pointer,
  // unless it came in a register.
  run({});
  tree block = make_node(RECORD_TYPE);
  set_type_mode(block, BLK);
  // The unit size is in bytes and the plain size in bits, so the two must agree: 16 * 8 = 128.
  type_size_unit(block) = make_int_cst(16, 0);
  type_size(block) = make_int_cst(128, 0);
  if (returned_in_memory_p(block)) {
    // No argument bytes are passed, so the 4 are the hidden pointer alone.
    EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, function_type_returning(block, nullptr), 0), 4);
    tree with_register = type_with_attributes(
        function_type_returning(block, nullptr),
        tree_list_cons(identifier_from_string("regparm"), tree_list_cons(nullptr, make_int_cst(1, 0), nullptr),
                       nullptr));
    EXPECT_EQ(ix86_bytes_popped_on_return(nullptr, with_register, 0), 0);
  }

  // Only the presence of the convention that differs from the default and
  // of fastcall make two types differ.
  run({});
  tree plain = function_type({i}), stdcall = function_type({i}, false, "stdcall");
  // The result is 1 for compatible types and 0 for different ones. Stdcall departs from the
  // default here, whereas cdecl restates it and a regparm count is not compared.
  EXPECT_EQ(ix86_compare_type_attributes(plain, stdcall), 0);
  EXPECT_EQ(ix86_compare_type_attributes(plain, function_type({i}, false, "cdecl")), 1);
  EXPECT_EQ(ix86_compare_type_attributes(plain, function_type({i}, false, "regparm", 2)), 1);
  EXPECT_EQ(ix86_compare_type_attributes(plain, function_type({i}, false, "fastcall")), 0);
  // Types that are not function types compare as compatible.
  EXPECT_EQ(ix86_compare_type_attributes(std_int_type, stdcall), 1);
}

TEST_F(Conventions, ReturnValues) {
  auto record = [](machine_mode mode, uint32_t bytes) {
    tree t = make_node(RECORD_TYPE);
    // The mode and the byte size are filled in by hand, without laying out fields, so a record can
    // be given a mode directly.
    set_type_mode(t, mode);
    type_size_unit(t) = make_int_cst(bytes, 0);
    return t;
  };
  run({"-msse"});
  EXPECT_EQ(rtl_text(ix86_function_value(std_double_type)), "(reg:DF 8 st(0))");
  // The register name follows the width of the mode: register 0 prints as rax for an 8-byte value
  // and as eax for SI.
  EXPECT_EQ(rtl_text(ix86_function_value(std_long_long_type)), "(reg:DI 0 rax)");
  EXPECT_EQ(rtl_text(ix86_function_value(std_v4sf_type)), "(reg:V4SF 21 xmm0)");
  EXPECT_EQ(rtl_text(ix86_libcall_value(TI)), "(reg:TI 21 xmm0)");
  EXPECT_EQ(rtl_text(ix86_libcall_value(SC)), "(reg:SC 0 rax)");
  EXPECT_EQ(ix86_function_value_regno_p(8), 1);
  EXPECT_EQ(ix86_function_value_regno_p(21), 1);
  EXPECT_EQ(ix86_function_value_regno_p(1), 0);

  EXPECT_EQ(ix86_return_in_memory(record(BLK, 16)), 1);
  // BLK mode forces memory even at 4 bytes, a size that would fit a register.
  EXPECT_EQ(ix86_return_in_memory(record(BLK, 4)), 1);
  EXPECT_EQ(ix86_return_in_memory(record(DI, 8)), 0);
  EXPECT_EQ(ix86_return_in_memory(record(XF, 12)), 0);
  // Size alone does not decide: this 8-byte vector goes to memory while the 8-byte DI record does
  // not, and at 16 bytes V4SF and TI stay in a register while DC does not.
  EXPECT_EQ(ix86_return_in_memory(record(V8QI, 8)), 1);
  EXPECT_EQ(ix86_return_in_memory(record(V4SF, 16)), 0);
  EXPECT_EQ(ix86_return_in_memory(record(TI, 16)), 0);
  EXPECT_EQ(ix86_return_in_memory(record(DC, 16)), 1);

  run({"-mno-fp-ret-in-387"});
  EXPECT_EQ(rtl_text(ix86_function_value(std_double_type)), "(reg:DF 0 rax)");
  EXPECT_EQ(ix86_function_value_regno_p(8), 0);
  // This run also leaves out -msse, so xmm0 is no return register either.
  EXPECT_EQ(ix86_function_value_regno_p(21), 0);
}

TEST_F(Conventions, Trace) {
  run({"-mdebug-arg"});
  ::testing::internal::CaptureStderr();
  cumulative_args scan;
  init_cumulative_args(&scan, function_type({std_int_type}, false, "regparm", 3), nullptr);
  function_arg(&scan, SI, nullptr, 1);
  function_arg_advance(&scan, SI, nullptr, 1);
  // This query follows the advance, so its trace line shows one word used and two registers left.
  // The DF value goes on the stack although its two words would fit.
  function_arg(&scan, DF, nullptr, 0);
  init_cumulative_args(&scan, nullptr, gen_rtx_fmt_s(SYMBOL_REF, SI, "__divdi3"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\ninit_cumulative_args (fntype code = function_type, ret code = integer_type, nregs=3 )\n"
            "function_arg (size=1, wds= 0, nregs=3, mode=  SI, named=1, reg=%eax )\n"
            "function_adv (sz=1, wds= 0, nregs=3, mode=SI, named=1)\n\n"
            "function_arg (size=2, wds= 1, nregs=2, mode=  DF, named=0, stack )\n"
            "\ninit_cumulative_args (no fntype, libname = __divdi3, nregs=0 )\n");
}

}  // namespace
