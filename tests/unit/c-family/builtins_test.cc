// The standard C types and the built-in functions, by dialect and
// options.
#include <gtest/gtest.h>

#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "front_end.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// Starts the front end under different options and looks up which built-in functions and standard
// types it has declared, and with what properties. The tests reach a declaration through its
// name's global binding, then check its class, its types, its library name and its entry in
// builtin_decl_table. Lookup never creates an identifier, so a name that was not declared gives
// null whether or not the identifier exists. Nodes are compared by address, which tells apart two
// types that look alike.
tree global(const char *name) {
  tree id = identifier_if_exists(name);
  return id ? identifier_global_binding(id) : nullptr;
}

// The library name of a built-in: its assembler name when that is not its
// own name.
const char *assembler_name(const char *name) {
  // Null has two meanings here: the name is not declared, or its assembler name is its own name. A
  // test that expects null does not tell them apart.
  tree decl = global(name);
  tree asm_name = decl ? decl_assembler_name(decl) : nullptr;
  return asm_name && asm_name != decl_name(decl) ? identifier_text(asm_name) : nullptr;
}

// The type of a function type is its return type. The name must be declared, since there is no
// check for null.
tree result_type(const char *name) { return global(name)->type->type; }
// Needs a declared function whose argument list has at least one entry.
tree first_argument_type(const char *name) { return list_value(type_arg_types(global(name)->type)); }

TEST(Builtins, DeclaredByDefault) {
  in_front_end({}, [] {
    tree memcpy_decl = global("memcpy");
    ASSERT_NE(memcpy_decl, nullptr);
    EXPECT_EQ(decl_function_code(memcpy_decl), unsigned(BUILT_IN_MEMCPY));
    EXPECT_EQ(as_decl(memcpy_decl)->built_in_class, BUILT_IN_NORMAL);
    EXPECT_STREQ(assembler_name("__builtin_memcpy"), "memcpy");
    // The table entry is the declaration bound to the `__builtin_` name, which is there even when
    // the plain name is disabled.
    EXPECT_EQ(builtin_decl_table[BUILT_IN_MEMCPY], global("__builtin_memcpy"));

    // printf is left to the front end to handle, while puts is a normal built-in. `__builtin_puts`
    // still leads to the library's `puts`, although the plain name is not declared.
    EXPECT_EQ(as_decl(global("__builtin_printf"))->built_in_class, BUILT_IN_FRONTEND);
    EXPECT_EQ(as_decl(global("__builtin_puts"))->built_in_class, BUILT_IN_NORMAL);
    EXPECT_STREQ(assembler_name("__builtin_puts"), "puts");
    EXPECT_EQ(global("puts"), nullptr);
    EXPECT_EQ(assembler_name("__builtin_constant_p"), nullptr);
    // These codes exist in the enumeration but get no declaration in C, so code that indexes the
    // table with them must expect null.
    for (int code : {BUILT_IN_DIV, BUILT_IN_LDIV, BUILT_IN_FFLOOR, BUILT_IN_FCEIL, BUILT_IN_FMOD,
                     BUILT_IN_FREM, BUILT_IN_GETEXP, BUILT_IN_GETMAN, BUILT_IN_NEW, BUILT_IN_VEC_NEW,
                     BUILT_IN_DELETE, BUILT_IN_VEC_DELETE})
      EXPECT_EQ(builtin_decl_table[code], nullptr) << built_in_names[code];
    // The code and the function are named differently (`SIZES` against `size_table`), so the pair
    // is checked explicitly.
    EXPECT_EQ(builtin_decl_table[BUILT_IN_INIT_DWARF_REG_SIZES],
              global("__builtin_init_dwarf_reg_size_table"));

    // The functions that do not return.
    ASSERT_NE(global("abort"), nullptr);
    // On a function declaration, volatile_flag is the mark for not returning.
    EXPECT_TRUE(global("abort")->volatile_flag);
    EXPECT_NE(global("exit"), nullptr);
    EXPECT_NE(global("_exit"), nullptr);

    // The standard types.
    EXPECT_EQ(c_size_t_type, std_unsigned_type);
    EXPECT_EQ(global("__builtin_size_t")->type, size_type);
    // size_type is a node of its own, distinct from the unsigned type that c_size_t_type names;
    // `__builtin_size_t` and the result of strlen use size_type.
    EXPECT_NE(size_type, c_size_t_type);
    EXPECT_EQ(global("__builtin_ptrdiff_t")->type, std_int_type);
    EXPECT_EQ(global("__builtin_va_list")->type, std_va_list_type);
    EXPECT_EQ(c_wchar_type, std_unsigned_short_type);
    // The maximum of the domain is the last index of the array, not its element count.
    EXPECT_EQ(int_cst_low(type_max_value(type_domain(c_char_array_type))), 200u);
    EXPECT_EQ(result_type("__builtin_strlen"), size_type);
    EXPECT_EQ(result_type("__builtin_memcpy"), std_void_ptr_type);
    EXPECT_EQ(main_identifier, identifier_if_exists("main"));
  });
}

// No plain names under -ffreestanding or -fno-builtin; the __builtin_
// forms stay.
TEST(Builtins, FreestandingAndNoBuiltin) {
  // Each option gets a front end of its own, so the two are tested separately, not combined.
  for (const char *option : {"-ffreestanding", "-fno-builtin"})
    in_front_end({option}, [] {
      EXPECT_EQ(global("memcpy"), nullptr);
      EXPECT_EQ(global("abort"), nullptr);
      EXPECT_EQ(global("exit"), nullptr);
      EXPECT_STREQ(assembler_name("__builtin_memcpy"), "memcpy");
    });
}

TEST(Builtins, DisabledByName) {
  // Only the named function loses its plain form: strlen stays, and the table entry for memcpy is
  // still filled from the `__builtin_` form.
  in_front_end({"-fno-builtin-memcpy"}, [] {
    EXPECT_EQ(global("memcpy"), nullptr);
    EXPECT_NE(global("strlen"), nullptr);
    EXPECT_STREQ(assembler_name("__builtin_memcpy"), "memcpy");
    EXPECT_EQ(builtin_decl_table[BUILT_IN_MEMCPY], global("__builtin_memcpy"));
  });
  // A __builtin_ name cannot be disabled.
  in_front_end({"-fno-builtin-__builtin_strlen"}, [] {
    // The option is rejected with one error and has no effect on the plain strlen either.
    EXPECT_EQ(diag_error_count(), 1);
    EXPECT_NE(global("strlen"), nullptr);
  });
  in_front_end({"-fno-builtin-printf"}, [] {
    EXPECT_EQ(global("printf"), nullptr);
    EXPECT_EQ(as_decl(global("__builtin_printf"))->built_in_class, BUILT_IN_FRONTEND);
  });
}

TEST(Builtins, IsoDialects) {
  in_front_end({"-ansi"}, [] {
    // These names are not reserved by C89, so a program may use them for its own functions. llabs
    // and _Exit are here because only C99 added them.
    for (const char *name : {"alloca", "abs", "labs", "fabs", "bzero", "bcmp", "ffs", "index",
                             "rindex", "llabs", "printf_unlocked", "_exit", "_Exit"})
      EXPECT_EQ(global(name), nullptr) << name;
    for (const char *name : {"memcpy", "strlen", "sqrt", "printf", "fputs", "abort", "exit"})
      EXPECT_NE(global(name), nullptr) << name;
    // Outside C99 the `__builtin_` form still maps to the library's llabs; the C99 case below
    // expects no such name.
    EXPECT_STREQ(assembler_name("__builtin_llabs"), "llabs");
  });
  // In C99 _Exit is ISO, and llabs and the complex functions are not
  // library names of the __builtin_ forms.
  in_front_end({"-std=c99"}, [] {
    EXPECT_NE(global("_Exit"), nullptr);
    // `_exit` is not an ISO name in either dialect, whereas `_Exit` appears with C99.
    EXPECT_EQ(global("_exit"), nullptr);
    EXPECT_EQ(assembler_name("__builtin_llabs"), nullptr);
    EXPECT_EQ(assembler_name("__builtin_conj"), nullptr);
    EXPECT_EQ(assembler_name("__builtin_cimagl"), nullptr);
    EXPECT_STREQ(assembler_name("__builtin_alloca"), "alloca");
  });
}

TEST(Builtins, Traditional) {
  in_front_end({"-traditional"}, [] {
    // Traditional C has a signed size_t and no `void *` for memory functions: strlen returns int,
    // and memcpy and memset return c_string_type where the default gives std_void_ptr_type.
    EXPECT_EQ(c_size_t_type, std_int_type);
    EXPECT_EQ(result_type("__builtin_strlen"), std_int_type);
    EXPECT_EQ(result_type("__builtin_memcpy"), c_string_type);
    EXPECT_EQ(result_type("__builtin_memset"), c_string_type);
    EXPECT_EQ(first_argument_type("__builtin_bcmp"), c_const_string_type);
    tree plain = global("memcpy");
    // Stops the test here if the name is missing, since the next line reads through the pointer.
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->unsigned_flag);  // a non-ISO plain name
  });
}

}  // namespace
