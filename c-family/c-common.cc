// What the parts of the C front end share: the standard C types and the
// built-in functions, the integer types by size and mode, alias sets,
// built-in name control, the C tree codes, the front end's start and
// finish, declaration attributes, sequence points and the statement
// checks.
#include "c-family/c-common.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "c-family/c-decl.h"
#include "c-family/c-format.h"
#include "c-family/c-lex.h"
#include "c-family/c-opts.h"
#include "c-family/c-pragma.h"
#include "c-family/c-semantics.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "cpp/cpplib.h"
#include "expand/builtins.h"
#include "expand/calls.h"
#include "expand/explow.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "rtl/rtl.h"
#include "support/obstack.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "output/varasm.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

// Holds the C front end's shared state and the services its other parts call.
// c_common_nodes_and_builtins fills the shared types and declares the built-ins, and the size,
// mode and signedness queries search the same types. Attributes are looked up in four tables, and
// their handlers change a declaration or type through a pointer to it. The if, switch and
// function-name routines are called in begin and end pairs and keep their state on stacks that the
// garbage collector is told about. The expansion functions turn the C-only tree codes into RTL.
tree reserved_word_identifiers[RID_MAX];
// Set by init_c_family_options, where 1 selects lang_objc for the preprocessor, 2 lang_zebcxx and
// any other value lang_zeb89.
int c_language_kind = 0;
// Made by init_c_family_options, which first destroys a reader left from an earlier call. While it
// is null, c_finish_front_end has nothing to do.
pp_reader *parse_in = nullptr;
int skip_evaluation = 0;
tree c_standard_trees[CTI_MAX];
// Indexed by built-in code and filled from builtin_table. A null entry tells the printf and
// fprintf expanders that the replacement function is not available, and they then leave the call
// as it is.
tree builtin_decl_table[END_BUILTINS];
// Worked out by c_after_options: 0 when functions are instrumented, 1 otherwise, and 2 when
// flag_inline_functions was set as well.
int flag_inline_trees = 0;

// The strings follow the order of builtin-codes.def, so a code finds its name by index only as
// long as the codes are numbered in that same order.
const char *const built_in_names[END_BUILTINS] = {
#define DEF_BUILTIN_CODE(name) #name,
#include "tree/builtin-codes.def"
#undef DEF_BUILTIN_CODE
};

// Relies on the codes from EXPR_STMT to CASE_LABEL being contiguous; CLEANUP_STMT lies outside
// that range and is tested by itself. A language adds statement codes of its own through the hook,
// which may be null.
bool is_statement_tree_code(int code) {
  if ((code >= EXPR_STMT && code <= CASE_LABEL) || code == CLEANUP_STMT) return true;
  return extra_statement_code_hook && extra_statement_code_hook(code);
}

// ---------------------------------------------------------------------
// Integer types by size and mode.

namespace {

// One integer type in both signednesses. A search compares only the signed member and may answer
// with the unsigned one, so both must have the same precision and mode.
struct type_pair {
  tree signed_type;
  tree unsigned_type;
};

// The standard integer types in the order in which size and mode
// queries try them.
int standard_pairs(type_pair *pairs) {
  // The order decides ties: int comes first, so if long has the same precision, a query by size or
  // mode answers int and not long.
  pairs[0] = {std_int_type, std_unsigned_type};
  pairs[1] = {std_signed_char_type, std_unsigned_char_type};
  pairs[2] = {std_short_type, std_unsigned_short_type};
  pairs[3] = {std_long_type, std_unsigned_long_type};
  pairs[4] = {std_long_long_type, std_unsigned_long_long_type};
  // These two are made by c_common_nodes_and_builtins; the queries by size and mode skip a pair
  // whose signed type is null.
  pairs[5] = {c_widest_literal_type, c_widest_unsigned_literal_type};
  // The count must match the entries written above and fit the arrays of the callers: room for 6
  // in the size and mode queries, and for 6 + 4 in standard_counterpart.
  return 6;
}

// Ordered from narrow to wide, which c_type_for_size needs: it takes the first of these types that
// is wide enough, and another order would give wider types than necessary.
int mode_pairs(type_pair *pairs) {
  pairs[0] = {std_signed_qi_type, std_unsigned_qi_type};
  pairs[1] = {std_signed_hi_type, std_unsigned_hi_type};
  pairs[2] = {std_signed_si_type, std_unsigned_si_type};
  pairs[3] = {std_signed_di_type, std_unsigned_di_type};
  return 4;
}

tree pick(const type_pair &pair, int unsigned_p) {
  return unsigned_p ? pair.unsigned_type : pair.signed_type;
}

}  // namespace

// Tries for a standard type of exactly this precision, then for the narrowest mode type that can
// hold it. A request for 24 bits matches no standard type and gets the 32-bit SI type; one for 65
// bits fits nothing and gives null, so callers must be ready for null.
tree c_type_for_size(unsigned bits, int unsigned_p) {
  type_pair pairs[6];
  int n = standard_pairs(pairs);
  for (int i = 0; i < n; i++)
    if (pairs[i].signed_type && bits == type_precision(pairs[i].signed_type))
      return pick(pairs[i], unsigned_p);
  n = mode_pairs(pairs);
  for (int i = 0; i < n; i++)
    if (pairs[i].signed_type && bits <= type_precision(pairs[i].signed_type))
      return pick(pairs[i], unsigned_p);
  return nullptr;
}

// Searches integer types first, then the floating types, then vectors. Null means that no C type
// has the mode, or that its vector type is not enabled; handle_mode_attribute and
// handle_vector_size_attribute turn that into an error.
tree c_type_for_mode(machine_mode mode, int unsigned_p) {
  type_pair pairs[6];
  int n = standard_pairs(pairs);
  for (int i = 0; i < n; i++)
    if (pairs[i].signed_type && mode == type_mode(pairs[i].signed_type))
      return pick(pairs[i], unsigned_p);
  n = mode_pairs(pairs);
  for (int i = 0; i < n; i++)
    if (pairs[i].signed_type && mode == type_mode(pairs[i].signed_type))
      return pick(pairs[i], unsigned_p);
  // Signedness means nothing for a floating mode, so unsigned_p is not looked at from here on
  // except for the integer vectors.
  if (mode == type_mode(std_float_type)) return std_float_type;
  if (mode == type_mode(std_double_type)) return std_double_type;
  if (mode == type_mode(std_long_double_type)) return std_long_double_type;
  // The pointer mode is the mode of int here, so no pointer type is ever
  // the answer.

  // Vector types only where the selected instruction sets have them.
  bool sse = target_flag_p(MASK_SSE) || target_flag_p(MASK_SSE2);
  // The 64-bit integer vectors need MASK_MMX or MASK_SSE2; MASK_SSE alone does not bring them, and
  // V2SF depends on MASK_3DNOW only.
  bool mmx = target_flag_p(MASK_MMX) || target_flag_p(MASK_SSE2);
  switch (mode) {
    case V4SI: return sse ? (unsigned_p ? std_unsigned_v4si_type : std_v4si_type) : nullptr;
    case V4SF: return sse ? std_v4sf_type : nullptr;
    case V2SI: return mmx ? (unsigned_p ? std_unsigned_v2si_type : std_v2si_type) : nullptr;
    case V4HI: return mmx ? (unsigned_p ? std_unsigned_v4hi_type : std_v4hi_type) : nullptr;
    case V8QI: return mmx ? (unsigned_p ? std_unsigned_v8qi_type : std_v8qi_type) : nullptr;
    case V2SF: return target_flag_p(MASK_3DNOW) ? std_v2sf_type : nullptr;
    default: return nullptr;
  }
}

// Goes by precision alone, so an enumeration of 32 bits becomes a standard integer type of that
// width. A type that is not integral, or has the wanted signedness already, comes back unchanged.
// The call to c_unsigned_variant does not loop back here, because each candidate is found in the
// pairs of standard_counterpart.
tree c_signedness_variant(int unsigned_p, tree type) {
  int code = type->code;
  if ((code != INTEGER_TYPE && code != ENUMERAL_TYPE && code != BOOLEAN_TYPE && code != CHAR_TYPE) ||
      type->unsigned_flag == (unsigned_p != 0))
    return type;
  unsigned precision = type_precision(type);
  tree candidates[] = {std_signed_char_type, std_int_type,       std_short_type,
                       std_long_type,        std_long_long_type, c_widest_literal_type,
                       std_signed_di_type,   std_signed_si_type, std_signed_hi_type,
                       std_signed_qi_type};
  for (tree candidate : candidates)
    if (candidate && type_precision(candidate) == precision)
      return unsigned_p ? c_unsigned_variant(candidate) : candidate;
  // No candidate has this precision, as with a 24-bit type. The type keeps its old signedness, so
  // a caller cannot count on getting the one it asked for.
  return type;
}

namespace {

// The counterpart of the other signedness among the standard types, by
// main variant; the char types go to the char type of the wanted sign.
tree standard_counterpart(tree type, int unsigned_p) {
  // Matching by main variant means that qualifiers are dropped: a const int asked for as unsigned
  // comes back as plain unsigned int. Types that are in no pair, such as enumerations, are handed
  // on to the search by precision.
  tree main = type_main_variant(type);
  if (main == std_char_type || main == std_signed_char_type || main == std_unsigned_char_type)
    return unsigned_p ? std_unsigned_char_type : std_signed_char_type;
  // Holds the six standard pairs with the four mode pairs behind them. The standard ones are
  // searched first, so they win where a type appears in both.
  type_pair pairs[10];
  int n = standard_pairs(pairs);
  n += mode_pairs(pairs + n);
  for (int i = 0; i < n; i++)
    if (main == pairs[i].signed_type || main == pairs[i].unsigned_type) return pick(pairs[i], unsigned_p);
  return c_signedness_variant(unsigned_p, type);
}

}  // namespace

tree c_unsigned_variant(tree type) { return standard_counterpart(type, 1); }
tree c_signed_variant(tree type) { return standard_counterpart(type, 0); }

// Gives three kinds of answer: 0 for an access that may alias anything, -1 when C has no rule of
// its own for t, and otherwise the alias set of a related type. Unsigned types share the set of
// their signed counterpart, since C lets an object be accessed through either signedness, and
// qualified pointers share that of the unqualified pointer.
int c_alias_set_of(tree t) {
  // An access through a member of a union may alias anything.
  for (tree u = t; u && (u->code == COMPONENT_REF || u->code == ARRAY_REF); u = tree_operand(u, 0))
    if (u->code == COMPONENT_REF && tree_operand(u, 0)->type &&
        tree_operand(u, 0)->type->code == UNION_TYPE)
      return 0;
  if (!tree_is_type(t)) return -1;
  tree main = type_main_variant(t);
  // C allows the bytes of any object to be read and written through a character type, so these
  // must conflict with everything.
  if (main == std_char_type || main == std_signed_char_type || main == std_unsigned_char_type)
    return 0;
  if (t->code == INTEGER_TYPE && t->unsigned_flag) {
    tree signed_type = c_signed_variant(t);
    // c_signed_variant can hand t itself back when it finds no counterpart; then there is no other
    // type to ask about and the answer is -1.
    if (signed_type != t) return get_alias_set(signed_type);
  } else if (t->code == POINTER_TYPE || t->code == REFERENCE_TYPE) {
    tree plain = type_without_qualifiers(t);
    if (plain != t) return get_alias_set(plain);
  }
  return -1;
}

// ---------------------------------------------------------------------
// Built-in name control.

namespace {

// The entry owns its name, a copy made by xstrdup, so the caller's string need not outlive the
// call; clear_disabled_builtin_names frees both.
struct disabled_builtin {
  const char *name;
  disabled_builtin *next;
};
disabled_builtin *disabled_builtins = nullptr;

}  // namespace

// Takes effect only for built-ins declared afterwards, because declare_builtin_pair consults the
// list at the moment of declaring. Names with the __builtin_ prefix are refused: only the plain
// name of a function can be switched off. The same name given twice just makes two entries.
void disable_builtin_name(const char *name) {
  if (std::strncmp(name, "__builtin_", 10) == 0) {
    diag_error("cannot disable built-in function `%s'", name);
    return;
  }
  disabled_builtin *entry = static_cast<disabled_builtin *>(xmalloc(sizeof(disabled_builtin)));
  entry->name = xstrdup(name);
  entry->next = disabled_builtins;
  disabled_builtins = entry;
}

void clear_disabled_builtin_names() {
  while (disabled_builtins) {
    disabled_builtin *next = disabled_builtins->next;
    std::free(const_cast<char *>(disabled_builtins->name));
    std::free(disabled_builtins);
    disabled_builtins = next;
  }
}

bool builtin_name_disabled_p(const char *name) {
  for (disabled_builtin *entry = disabled_builtins; entry; entry = entry->next)
    if (std::strcmp(name, entry->name) == 0) return true;
  return false;
}

namespace {

// On a function declaration the volatile flag says that a call does not return. The noreturn
// attribute sets the same flag through qualify_function.
void mark_noreturn(tree decl) {
  decl->volatile_flag = 1;
  decl->side_effects_flag = 1;
}

}  // namespace

// Declares up to two names for one function. The prefixed name is declared whenever it is given;
// the plain one is left out when built-ins are off, when the name was disabled, or when it is not
// ANSI and such names are off. The prefixed declaration is returned if there is one, otherwise the
// plain one, which may be null.
tree declare_builtin_pair(const char *builtin_name, const char *name, tree builtin_type,
                          tree type, int function_code, built_in_class function_class,
                          int library_name_p, int nonansi_p, int noreturn_p) {
  tree builtin_decl = nullptr;
  tree decl = nullptr;
  if (builtin_name) {
    // The plain name goes along as the library name only when library_name_p is set; the plain
    // declaration below is given none, as it already bears that name.
    builtin_decl = declare_builtin_function(builtin_name, builtin_type, function_code,
                                            function_class, library_name_p ? name : nullptr);
    if (noreturn_p) mark_noreturn(builtin_decl);
  }
  if (name && !flag_no_builtin && !builtin_name_disabled_p(name) &&
      !(nonansi_p && flag_no_nonansi_builtin)) {
    decl = declare_builtin_function(name, type, function_code, function_class, nullptr);
    // A function has no signedness, so this flag is free to record on the declaration that the
    // plain name is outside ANSI C.
    if (nonansi_p) decl->unsigned_flag = 1;
    if (noreturn_p) mark_noreturn(decl);
  }
  return builtin_decl ? builtin_decl : decl;
}

// The collector learns of these trees only through this call, so a further tree field in the
// statement state would have to be marked here too.
void mark_statement_list_roots(c_statement_tree *state) {
  gc_mark_tree(state->last_statement);
  gc_mark_tree(state->last_expression_type);
}

// Null is accepted, for the case that there is no C data to mark.
void mark_c_language_function_data(c_language_function *function) {
  if (!function) return;
  mark_statement_list_roots(&function->statement_tree);
  gc_mark_tree(function->scope_statement_stack);
}

void warn_shadowing_declaration(const char *kind, tree identifier, tree earlier) {
  diag_warning("declaration of `%s' shadows %s", identifier_text(identifier), kind);
  diag_warning_at_line(decl_file(earlier), decl_line(earlier), "shadowed declaration is here");
}

// ---------------------------------------------------------------------
// The standard C types and the built-in functions.

namespace {

// Names the function types that the rows of builtins.def ask for. Each value is an index into the
// local array types of c_common_nodes_and_builtins, so a name added here needs an assignment there
// as well; without one its slot stays null, as the slot of BT_NONE does.
enum builtin_type_index {
  BT_NONE, BT_PTR_SIZE, BT_INT_INT, BT_LONG_LONG, BT_DOUBLE_DOUBLE, BT_FLOAT_FLOAT,
  BT_LDOUBLE_LDOUBLE, BT_LLONG_LLONG, BT_INTMAX_INTMAX, BT_CDOUBLE_CDOUBLE, BT_CFLOAT_CFLOAT,
  BT_CLDOUBLE_CLDOUBLE, BT_DOUBLE_CDOUBLE, BT_FLOAT_CFLOAT, BT_LDOUBLE_CLDOUBLE, BT_BZERO,
  BT_VOID_UNPROTOTYPED, BT_BCMP, BT_INT_UNPROTOTYPED, BT_STRCHR, BT_MEMCPY, BT_MEMCMP, BT_MEMSET,
  BT_STRCAT, BT_STRNCAT, BT_STRCMP, BT_STRNCMP, BT_STRLEN, BT_STRSTR, BT_STRSPN,
  BT_PTR_UNPROTOTYPED, BT_PTR_UNSIGNED, BT_APPLY, BT_VOID_PTR, BT_INT_PTR, BT_VOID_PTR_INT,
  BT_VOID_VOID, BT_PREFETCH, BT_PUTS, BT_PRINTF, BT_FPUTC, BT_FPUTS, BT_FWRITE, BT_FPRINTF,
  BT_PTR_VOID, BT_UNSIGNED_VOID, BT_PTR_PTR, BT_EH_RETURN, BT_VA_END, BT_STDARG_START,
  BT_VA_COPY, BT_LONG_LONG_LONG, BT_VOID_INT,
  BT_MAX
};

// PAIR declares both the prefixed and the plain name. LIB and NOLIB declare the prefixed name
// alone, LIB with the plain name as its library name and NOLIB without one.
enum builtin_kind { PAIR, LIB, NOLIB };

// The prefixed name is declared with type and the plain one with plain_type, so the two can differ
// in their prototypes. plain_type, library_name and nonansi are read for PAIR rows only.
struct builtin_row {
  int code;
  const char *name;
  builtin_kind kind;
  builtin_type_index type;
  builtin_type_index plain_type;
  built_in_class function_class;
  int library_name;   // 0 no, 1 yes, 2 unless C99
  int nonansi;
  int line;           // of the row in builtins.def
};

const builtin_row builtin_table[] = {
#define DEF_BUILTIN(code, name, kind, type, plain_type, cls, library_name, nonansi) \
  {BUILT_IN_##code, name, kind, type, plain_type, cls, library_name, nonansi, __LINE__},
#include "c-family/builtins.def"
#undef DEF_BUILTIN
};
// A row added to or taken from builtins.def stops the build here until the count is brought in
// line.
static_assert(sizeof builtin_table / sizeof builtin_table[0] == 95, "95 built-in functions");

// An argument list: the types in order, ending with the void list entry
// unless the function takes a variable number of arguments.
tree argument_list(bool variadic, std::initializer_list<tree> types) {
  // A closing void entry says that the list is complete, while a null tail leaves it open. The
  // types {int} thus give the list int, void for a fixed function and just int for a variadic one.
  tree list = variadic ? nullptr : void_list_tree;
  // Each cons puts its entry in front, so the types are taken from the last to the first to come
  // out in the order given.
  for (auto it = types.end(); it != types.begin();) list = tree_list_cons(nullptr, *--it, list);
  return list;
}

// An empty list of types gives (void), which differs from calling function_type_returning with a
// null list: that makes a function type without a prototype.
tree prototype(tree result, std::initializer_list<tree> types) {
  return function_type_returning(result, argument_list(false, types));
}

// Needs at least one type. With none the argument list would be null, which is how a type without
// a prototype is written here.
tree variadic(tree result, std::initializer_list<tree> types) {
  return function_type_returning(result, argument_list(true, types));
}

// The type declared under a standard type name.
tree type_named(const char *name) {
  // The name must have been declared already, since its binding is used without a test for null.
  // This fixes the order of the steps in c_common_nodes_and_builtins.
  tree decl = identifier_global_binding(identifier_from_string(name));
  return decl->type;
}

// Gives the type a declaration that source code cannot name.
void declare_nameless_type(tree type) { declare_in_scope(build_decl_node(TYPE_DECL, nullptr, type)); }

void declare_named_type(const char *name, tree type) {
  declare_in_scope(build_decl_node(TYPE_DECL, identifier_from_string(name), type));
}

}  // namespace

// The order of the steps matters. The basic type names are recorded first, because size_t, wchar_t
// and others are then looked up by name; the size type is set before array domains are built from
// it; the void list exists before the first prototype; and the function types are complete before
// the built-ins are declared with them.
void c_common_nodes_and_builtins() {
  // set_attribute_tables copies this pointer when the first attribute is applied, so it has to be
  // in place before that; set later, the format attributes would be unknown.
  format_attribute_table_in_use = format_attribute_table;
  // A null name leaves the type to be known by its keyword, and RID_MAX is passed where no single
  // keyword stands for the type. The lookup of "int" further down depends on this first record.
  record_builtin_type_name(RID_INT, nullptr, std_int_type);
  record_builtin_type_name(RID_CHAR, "char", std_char_type);
  record_builtin_type_name(RID_MAX, "long int", std_long_type);
  record_builtin_type_name(RID_UNSIGNED, "unsigned int", std_unsigned_type);
  record_builtin_type_name(RID_MAX, "long unsigned int", std_unsigned_long_type);
  record_builtin_type_name(RID_MAX, "long long int", std_long_long_type);
  record_builtin_type_name(RID_MAX, "long long unsigned int", std_unsigned_long_long_type);
  record_builtin_type_name(RID_MAX, "short int", std_short_type);
  record_builtin_type_name(RID_MAX, "short unsigned int", std_unsigned_short_type);
  record_builtin_type_name(RID_MAX, "signed char", std_signed_char_type);
  record_builtin_type_name(RID_MAX, "unsigned char", std_unsigned_char_type);

  declare_nameless_type(std_signed_qi_type);
  declare_nameless_type(std_signed_hi_type);
  declare_nameless_type(std_signed_si_type);
  declare_nameless_type(std_signed_di_type);
  declare_nameless_type(std_unsigned_qi_type);
  declare_nameless_type(std_unsigned_hi_type);
  declare_nameless_type(std_unsigned_si_type);
  declare_nameless_type(std_unsigned_di_type);

  // Completes the sixth of the standard pairs. The size and mode queries and c_signedness_variant
  // find these types from here on.
  c_widest_literal_type = make_signed_int_type(64);
  declare_nameless_type(c_widest_literal_type);
  c_widest_unsigned_literal_type = make_unsigned_int_type(64);
  declare_nameless_type(c_widest_unsigned_literal_type);

  c_size_t_type = type_named("unsigned int");
  c_signed_size_t_type = c_signed_variant(c_size_t_type);
  // Traditional C has a signed size_t. The swap comes before set_sizetype, so that the compiler's
  // own size type follows the choice.
  if (flag_traditional) c_size_t_type = c_signed_size_t_type;
  set_sizetype(c_size_t_type);
  init_common_type_nodes(flag_short_double);

  record_builtin_type_name(RID_FLOAT, nullptr, std_float_type);
  record_builtin_type_name(RID_DOUBLE, nullptr, std_double_type);
  record_builtin_type_name(RID_MAX, "long double", std_long_double_type);
  declare_named_type("complex int", std_complex_int_type);
  declare_named_type("complex float", std_complex_float_type);
  declare_named_type("complex double", std_complex_double_type);
  declare_named_type("complex long double", std_complex_long_double_type);
  record_builtin_type_name(RID_VOID, nullptr, std_void_type);

  // A constant zero retyped as void, for places that need an expression node but no value.
  c_void_zero = make_int_cst(0, 0);
  c_void_zero->type = std_void_type;
  // argument_list closes each fixed list with this node, so it has to exist before the first call
  // of prototype.
  void_list_tree = build_void_parameter_list();

  // The domain runs from 0 to 200. c_wchar_array_type, made from it below, also serves as a mark:
  // concatenate_strings takes a string for wide when its type is that very node.
  tree domain = index_type_up_to(size_constant_in_type(200, size_type));
  c_char_array_type = array_type_of(std_char_type, domain);
  c_int_array_type = array_type_of(std_int_type, domain);
  c_string_type = pointer_type_to(std_char_type);
  c_const_string_type = pointer_type_to(qualified_type_variant(std_char_type, TYPE_QUAL_CONST));

  // With flag_traditional, memcpy and memset return char pointers, and bzero and bcmp take them.
  // The arguments of memcpy and memset stay void pointers in both modes.
  tree traditional_ptr = flag_traditional ? c_string_type : std_void_ptr_type;
  tree traditional_const_ptr = flag_traditional ? c_const_string_type : std_const_void_ptr_type;

  target_hooks.init_builtins();

  // wchar_t is the unsigned short type here. concatenate_strings derives the bytes of a wide
  // character from the precision of this type, so a change made here carries over to string
  // constants.
  c_wchar_type = type_named("short unsigned int");
  c_signed_wchar_type = c_signed_variant(c_wchar_type);
  c_unsigned_wchar_type = c_unsigned_variant(c_wchar_type);
  c_wchar_array_type = array_type_of(c_wchar_type, domain);
  c_wint_type = type_named("unsigned int");
  c_intmax_type = type_named("long long int");
  c_uintmax_type = type_named("long long unsigned int");
  c_default_function_type = function_type_returning(std_int_type, nullptr);
  std_ptrdiff_type = type_named("int");
  c_unsigned_ptrdiff_type = c_unsigned_variant(std_ptrdiff_type);

  declare_named_type("__builtin_va_list", std_va_list_type);
  declare_named_type("__builtin_ptrdiff_t", std_ptrdiff_type);
  declare_named_type("__builtin_size_t", size_type);

  tree va_arg_type, va_ref_type;
  // An array va_list decays to a pointer when it is passed, so the callee reaches the caller's
  // object either way. Any other kind has to be passed by reference where the built-in changes it,
  // as BT_VA_END and BT_STDARG_START do; BT_VA_COPY takes its source by value.
  if (std_va_list_type->code == ARRAY_TYPE) {
    va_arg_type = va_ref_type = pointer_type_to(std_va_list_type->type);
  } else {
    va_arg_type = std_va_list_type;
    va_ref_type = reference_type_to(std_va_list_type);
  }
  // strlen returns int in traditional C, and the lengths given to bzero and bcmp follow suit.
  tree length_type = flag_traditional ? std_int_type : size_type;
  tree ptrmode_int = c_type_for_mode(pointer_mode, 0);

  tree void_t = std_void_type, int_t = std_int_type, ptr = std_void_ptr_type;
  tree cptr = std_const_void_ptr_type, str = c_string_type, cstr = c_const_string_type;
  tree size_t_t = c_size_t_type;
  // Starts out all null, so a type index without an assignment below is noticed as a missing type
  // and not as a stray pointer.
  tree types[BT_MAX] = {};
  types[BT_PTR_SIZE] = prototype(ptr, {size_t_t});
  types[BT_INT_INT] = prototype(int_t, {int_t});
  types[BT_LONG_LONG] = prototype(std_long_type, {std_long_type});
  types[BT_DOUBLE_DOUBLE] = prototype(std_double_type, {std_double_type});
  types[BT_FLOAT_FLOAT] = prototype(std_float_type, {std_float_type});
  types[BT_LDOUBLE_LDOUBLE] = prototype(std_long_double_type, {std_long_double_type});
  types[BT_LLONG_LLONG] = prototype(std_long_long_type, {std_long_long_type});
  types[BT_INTMAX_INTMAX] = prototype(c_intmax_type, {c_intmax_type});
  types[BT_CDOUBLE_CDOUBLE] = prototype(std_complex_double_type, {std_complex_double_type});
  types[BT_CFLOAT_CFLOAT] = prototype(std_complex_float_type, {std_complex_float_type});
  types[BT_CLDOUBLE_CLDOUBLE] =
      prototype(std_complex_long_double_type, {std_complex_long_double_type});
  types[BT_DOUBLE_CDOUBLE] = prototype(std_double_type, {std_complex_double_type});
  types[BT_FLOAT_CFLOAT] = prototype(std_float_type, {std_complex_float_type});
  types[BT_LDOUBLE_CLDOUBLE] = prototype(std_long_double_type, {std_complex_long_double_type});
  types[BT_BZERO] = prototype(void_t, {traditional_ptr, length_type});
  types[BT_VOID_UNPROTOTYPED] = function_type_returning(void_t, nullptr);
  types[BT_BCMP] = prototype(int_t, {traditional_const_ptr, traditional_const_ptr, length_type});
  types[BT_INT_UNPROTOTYPED] = function_type_returning(int_t, nullptr);
  types[BT_STRCHR] = prototype(str, {cstr, int_t});
  types[BT_MEMCPY] = prototype(traditional_ptr, {ptr, cptr, size_t_t});
  types[BT_MEMCMP] = prototype(int_t, {cptr, cptr, size_t_t});
  types[BT_MEMSET] = prototype(traditional_ptr, {ptr, int_t, size_t_t});
  types[BT_STRCAT] = prototype(str, {str, cstr});
  types[BT_STRNCAT] = prototype(str, {str, cstr, size_t_t});
  types[BT_STRCMP] = prototype(int_t, {cstr, cstr});
  types[BT_STRNCMP] = prototype(int_t, {cstr, cstr, size_t_t});
  types[BT_STRLEN] = prototype(length_type, {cstr});
  types[BT_STRSTR] = prototype(str, {cstr, cstr});
  types[BT_STRSPN] = prototype(size_t_t, {cstr, cstr});
  types[BT_PTR_UNPROTOTYPED] = function_type_returning(ptr, nullptr);
  types[BT_PTR_UNSIGNED] = prototype(ptr, {std_unsigned_type});
  types[BT_APPLY] =
      prototype(ptr, {pointer_type_to(function_type_returning(void_t, nullptr)), ptr, size_t_t});
  types[BT_VOID_PTR] = prototype(void_t, {ptr});
  types[BT_INT_PTR] = prototype(int_t, {ptr});
  types[BT_VOID_PTR_INT] = prototype(void_t, {ptr, int_t});
  types[BT_VOID_VOID] = prototype(void_t, {});
  types[BT_PREFETCH] = variadic(void_t, {cptr});
  types[BT_PUTS] = prototype(int_t, {cstr});
  types[BT_PRINTF] = variadic(int_t, {cstr});
  types[BT_FPUTC] = prototype(int_t, {int_t, ptr});
  types[BT_FPUTS] = prototype(int_t, {cstr, ptr});
  types[BT_FWRITE] = prototype(size_t_t, {cptr, size_t_t, size_t_t, ptr});
  types[BT_FPRINTF] = variadic(int_t, {ptr, cstr});
  types[BT_PTR_VOID] = prototype(ptr, {});
  types[BT_UNSIGNED_VOID] = prototype(std_unsigned_type, {});
  types[BT_PTR_PTR] = prototype(ptr, {ptr});
  types[BT_EH_RETURN] = prototype(void_t, {ptrmode_int, ptr});
  types[BT_VA_END] = prototype(void_t, {va_ref_type});
  types[BT_STDARG_START] = variadic(void_t, {va_ref_type});
  types[BT_VA_COPY] = prototype(void_t, {va_ref_type, va_arg_type});
  types[BT_LONG_LONG_LONG] = prototype(std_long_type, {std_long_type, std_long_type});
  types[BT_VOID_INT] = prototype(void_t, {int_t});

  // Codes without a row have to read as null, also when this function runs a second time in one
  // process.
  for (tree &decl : builtin_decl_table) decl = nullptr;
  for (const builtin_row &row : builtin_table) {
    // The plain name is found by skipping the ten characters of the prefix, so __builtin_puts
    // yields puts. A row without the prefix would yield a wrong name, so it stops the compiler,
    // which reports the row's own line.
    if (std::strncmp(row.name, "__builtin_", 10) != 0)
      report_internal_abort("builtins.c", row.line, "c_common_nodes_and_builtins");
    const char *plain = row.name + 10;
    tree decl;
    if (row.kind == PAIR) {
      int library_name = row.library_name == 2 ? !flag_isoc99 : row.library_name;
      decl = declare_builtin_pair(row.name, plain, types[row.type], types[row.plain_type], row.code,
                                  row.function_class, library_name, row.nonansi, 0);
    } else {
      decl = declare_builtin_function(row.name, types[row.type], row.code, row.function_class,
                                      row.kind == LIB ? plain : nullptr);
    }
    builtin_decl_table[row.code] = decl;
  }

  // Functions that do not return, under their plain names only.
  declare_builtin_pair(nullptr, "_exit", nullptr, types[BT_VOID_INT], 0, NOT_BUILT_IN, 0, 1, 1);
  declare_builtin_pair(nullptr, "_Exit", nullptr, types[BT_VOID_INT], 0, NOT_BUILT_IN, 0,
                       !flag_isoc99, 1);
  declare_builtin_pair(nullptr, "abort", nullptr, types[BT_VOID_UNPROTOTYPED], 0, NOT_BUILT_IN, 0,
                       0, 1);
  declare_builtin_pair(nullptr, "exit", nullptr, types[BT_VOID_UNPROTOTYPED], 0, NOT_BUILT_IN, 0,
                       0, 1);

  main_identifier = identifier_from_string("main");
  va_arg_promotion_hook = promoted_type_of;
}

// ---------------------------------------------------------------------
// The C tree codes.

namespace {

// This table and the two after it are made from the same definition list, so entry i of each
// describes the same code.
const char c_tree_code_classes[] = {
#define C_TREE_CODE(sym, name, cls, length) cls,
#include "c-family/c-tree-codes.def"
#undef C_TREE_CODE
};
const int c_tree_code_lengths[] = {
#define C_TREE_CODE(sym, name, cls, length) length,
#include "c-family/c-tree-codes.def"
#undef C_TREE_CODE
};
const char *const c_tree_code_names[] = {
#define C_TREE_CODE(sym, name, cls, length) name,
#include "c-family/c-tree-codes.def"
#undef C_TREE_CODE
};

}  // namespace

// The C codes are numbered from LAST_AND_UNUSED_TREE_CODE on, so entry i of the C tables belongs
// at that offset in the general ones. This has to run before statement trees are walked, because
// walk_statement_tree reads the operand count from tree_code_length.
void add_c_tree_codes() {
  for (int i = 0; i < C_TREE_CODE_COUNT; i++) {
    tree_code_class[LAST_AND_UNUSED_TREE_CODE + i] = c_tree_code_classes[i];
    tree_code_length[LAST_AND_UNUSED_TREE_CODE + i] = c_tree_code_lengths[i];
    tree_code_name[LAST_AND_UNUSED_TREE_CODE + i] = c_tree_code_names[i];
  }
  reevaluation_hook = c_reevaluation_hazard;
}

// Follows a chain of statements and answers 0 as soon as a declared variable has an initial value
// that is not safe from target. Other statements are passed over, and a node that is no statement
// ends the walk with 1.
int c_safe_from_p(rtx target, tree exp) {
  for (tree t = exp; t; t = t->chain) {
    if (!is_statement_tree_code(t->code)) return 1;
    if (t->code == DECL_STMT) {
      tree decl = tree_operand(t, 0);
      if (decl && decl->code == VAR_DECL && decl_initial(decl) &&
          !safe_from_p(target, decl_initial(decl), 0))
        return 0;
    }
  }
  return 1;
}

// Both codes contain statements, and evaluating them again would carry those out again, hence the
// 2. The answer -1 expresses no opinion and leaves the other codes to the general code behind
// reevaluation_hook.
int c_reevaluation_hazard(tree exp) {
  return exp->code == STMT_EXPR || exp->code == COMPOUND_LITERAL_EXPR ? 2 : -1;
}

// A compound literal holds the declaration statement of an unnamed variable, and its address is a
// constant only if that variable is static. A literal without a statement or variable counts as
// not static.
int c_static_address_p(tree exp) {
  if (exp->code != COMPOUND_LITERAL_EXPR) return 0;
  tree stmt = tree_operand(exp, 0);
  tree decl = stmt ? tree_operand(stmt, 0) : nullptr;
  return decl && decl->static_flag;
}

// ---------------------------------------------------------------------
// Expansion of the C codes and of the front end's built-in functions.

namespace {

// A statement expression: its body in a sequence of its own, whose last
// expression statement gives the value.
rtx expand_statement_expression(tree exp, rtx target, machine_mode tmode, int modifier) {
  // Temporaries of the body get a level of their own, which is left at the end. A value that lives
  // in one of them must therefore be moved or kept before that point.
  enter_temp_slot_level();
  // lang_flag_0 set on the expression means that it opens no scope.
  bool has_scope = !exp->lang_flag_0;
  tree node = begin_statement_expression(has_scope);
  tree body = tree_operand(exp, 0);
  bool preserve = false;
  // The value is looked for only if it is wanted and the body has the shape scope start,
  // statements, scope end. Then the expression statement just before the scope end gives the
  // value.
  if (target != const_int_0 && body->code == COMPOUND_STMT && tree_operand(body, 0) &&
      tree_operand(body, 0)->code == SCOPE_STMT) {
    tree before = tree_operand(body, 0);
    tree last = before->chain;
    // Runs with one node of delay, so that before ends on the last statement but one when last
    // reaches the closing scope statement.
    while (last && last->chain) {
      before = last;
      last = last->chain;
    }
    if (last && last->code == SCOPE_STMT && before->code == EXPR_STMT) {
      // The mark has to be on the statement before expand_stmt reaches it below.
      before->addressable_flag = 1;
      preserve = true;
    }
  }
  expand_stmt(body);
  end_statement_expression(node);
  rtx result = expand_expr(node, target, tmode, modifier);
  // A value in memory may sit in a stack slot that goes away with this level. One with an ordinary
  // mode is copied to a register; a BLK one does not fit in a register, so its slot is kept
  // instead.
  if (preserve && code_of(result) == MEM) {
    if (mode_of(result) != BLK)
      result = copy_into_new_reg(result);
    else
      keep_temp_slot_for_value(result);
  }
  if (!has_scope) keep_temp_slot_for_value(nullptr);
  leave_temp_slot_level();
  return result;
}

// Works only on a direct call, whose function operand is the address of a declaration.
// c_expand_expr tests for this form before it comes here.
tree called_declaration(tree call) { return tree_operand(tree_operand(call, 0), 0); }

// Looks through conversions and an address operator for a string literal. Null means that the text
// is not known at compile time, and the call is then left as it is.
tree string_argument(tree arg) {
  arg = strip_same_mode_conversions(arg);
  if (arg->code == ADDR_EXPR) arg = tree_operand(arg, 0);
  return arg->code == STRING_CST ? arg : nullptr;
}

// The constant is stored in two words, and the high one must repeat the sign: -1 becomes
// 0xffffffff with -1 above it, 10 becomes 10 with 0 above it.
tree int_argument(int value) {
  tree t = make_int_cst(uint32_t(value), value < 0 ? -1 : 0);
  t->type = std_int_type;
  return t;
}

// A call of a replacement function, expanded for its effect only.
rtx expand_replacement_call(tree fn, tree arguments) {
  // const_int_0 as the target says that the value is ignored. Returning it tells expand_c_builtin
  // that the work is done; a null result there would lead to the ordinary call being made as well.
  expand_expr(c_call_expr(fn, arguments), const_int_0, VOID, MODIFIER_NORMAL);
  return const_int_0;
}

// A string of the first `length` bytes of text, typed as the lexer types
// string constants.
tree string_of_length(const char *text, int length) {
  // The bytes are copied because text belongs to the format literal, which must stay whole, and
  // has no null at this length.
  char *copy = static_cast<char *>(xmalloc(size_t(length) + 1));
  std::memcpy(copy, text, size_t(length));
  copy[length] = 0;
  // A single string passes through concatenate_strings just for the array type and the flags that
  // it sets; without them the constant could not stand in for a lexed literal. The length includes
  // the closing null.
  tree string = concatenate_strings(make_string_cst(length + 1, copy));
  std::free(copy);
  return string;
}

}  // namespace

// Runs the format checker over a call with pedantic_mode raised for the moment, so that doubtful
// formats count against the call too. The 1 and 2 say that the format comes first in the list and
// the checked arguments follow it, so a caller with arguments in front of the format must pass the
// list from the format on.
int printf_args_valid_p(tree arguments) {
  int saved_pedantic = pedantic_mode;
  pedantic_mode = 1;
  function_format_info info = {printf_format_type, 1, 2};
  int status = 0;
  check_format_argument(&status, &info, arguments);
  pedantic_mode = saved_pedantic;
  return status == 0;
}

// Rewrites a printf whose result is not used: "%s\n" becomes puts, "%c" becomes putchar, a single
// plain character becomes putchar, and plain text ending in a newline becomes puts. Null means
// that no rewriting applies, as with an empty format or other conversions. A used result rules it
// out, because puts and putchar do not return the number of characters written.
rtx expand_builtin_printf(tree arguments, rtx, machine_mode, int, int ignore, int unlocked) {
  tree putchar_decl = builtin_decl_table[unlocked ? BUILT_IN_PUTCHAR_UNLOCKED : BUILT_IN_PUTCHAR];
  tree puts_decl = builtin_decl_table[unlocked ? BUILT_IN_PUTS_UNLOCKED : BUILT_IN_PUTS];
  if (!ignore || !putchar_decl || !puts_decl || !arguments ||
      list_value(arguments)->type->code != POINTER_TYPE || !printf_args_valid_p(arguments))
    return nullptr;
  tree format = string_argument(list_value(arguments));
  if (!format) return nullptr;
  const char *text = string_pointer(format);
  int length = int(std::strlen(text));
  // These two formats are compared before the search for a percent sign below, which would turn
  // them away.
  if (std::strcmp(text, "%s\n") == 0) return expand_replacement_call(puts_decl, arguments->chain);
  if (std::strcmp(text, "%c") == 0) return expand_replacement_call(putchar_decl, arguments->chain);
  if (std::strchr(text, '%')) return nullptr;
  // The cast keeps a byte above 127 positive, as putchar writes it: 0xe9 is passed as 233 and not
  // as -23.
  if (length == 1)
    return expand_replacement_call(
        putchar_decl, tree_list_cons(nullptr, int_argument(static_cast<unsigned char>(text[0])), nullptr));
  // puts adds a newline of its own, so "hi\n" is passed on as "hi".
  if (length > 1 && text[length - 1] == '\n')
    return expand_replacement_call(puts_decl,
                                   tree_list_cons(nullptr, string_of_length(text, length - 1), nullptr));
  return nullptr;
}

// Works as the printf case does, with the stream moved from the first place to the last, where
// fputs and fputc expect it. The format check gets the list from the format on, since it takes the
// format to be the first argument.
rtx expand_builtin_fprintf(tree arguments, rtx, machine_mode, int, int ignore, int unlocked) {
  tree fputc_decl = builtin_decl_table[unlocked ? BUILT_IN_FPUTC_UNLOCKED : BUILT_IN_FPUTC];
  tree fputs_decl = builtin_decl_table[unlocked ? BUILT_IN_FPUTS_UNLOCKED : BUILT_IN_FPUTS];
  if (!ignore || !fputc_decl || !fputs_decl || !arguments || !arguments->chain ||
      list_value(arguments)->type->code != POINTER_TYPE ||
      list_value(arguments->chain)->type->code != POINTER_TYPE || !printf_args_valid_p(arguments->chain))
    return nullptr;
  tree stream = list_value(arguments);
  tree format = string_argument(list_value(arguments->chain));
  if (!format) return nullptr;
  const char *text = string_pointer(format);
  tree rest = arguments->chain->chain;
  if (std::strcmp(text, "%s") == 0 || std::strcmp(text, "%c") == 0) {
    // Without an argument after the format there is nothing to hand to the replacement, so the
    // call stays.
    if (!rest) return nullptr;
    tree fn = text[1] == 's' ? fputs_decl : fputc_decl;
    return expand_replacement_call(fn, tree_list_cons(nullptr, list_value(rest), tree_list_cons(nullptr, stream, nullptr)));
  }
  // fputs adds no newline, so any text without a percent sign can go to it whole, whatever it ends
  // in.
  if (std::strchr(text, '%')) return nullptr;
  return expand_replacement_call(fputs_decl, tree_list_cons(nullptr, list_value(arguments->chain),
                                                            tree_list_cons(nullptr, stream, nullptr)));
}

rtx expand_c_builtin(tree exp, rtx target, machine_mode mode, int modifier) {
  int ignore = target == const_int_0;
  tree fndecl = called_declaration(exp);
  tree arguments = tree_operand(exp, 1);
  // Without optimization a function called by its plain name stays an ordinary call; only the
  // prefixed name asks for the expansion outright.
  if (opt_level == 0 && std::strncmp(identifier_text(decl_name(fndecl)), "__builtin_", 10) != 0)
    return expand_call(exp, target, ignore);
  rtx value = nullptr;
  switch (decl_function_code(fndecl)) {
    case BUILT_IN_PRINTF:
    case BUILT_IN_PRINTF_UNLOCKED:
      value = expand_builtin_printf(arguments, target, mode, modifier, ignore,
                                    decl_function_code(fndecl) == BUILT_IN_PRINTF_UNLOCKED);
      break;
    case BUILT_IN_FPRINTF:
    case BUILT_IN_FPRINTF_UNLOCKED:
      value = expand_builtin_fprintf(arguments, target, mode, modifier, ignore,
                                     decl_function_code(fndecl) == BUILT_IN_FPRINTF_UNLOCKED);
      break;
    default:
      diag_error("built-in function `%s' not currently supported", identifier_text(decl_name(fndecl)));
      break;
  }
  // A null value covers both a format that could not be rewritten and the error above; in either
  // case a normal call is expanded.
  return value ? value : expand_call(exp, target, ignore);
}

// Expands the codes that the general expander does not know. A call belongs here only if it is a
// direct call of a built-in of class BUILT_IN_FRONTEND; anything else ends in an internal error.
rtx c_expand_expr(tree exp, rtx target, machine_mode mode, int modifier) {
  switch (exp->code) {
    case STMT_EXPR:
      return expand_statement_expression(exp, target, mode, modifier);
    case COMPOUND_LITERAL_EXPR: {
      tree stmt = tree_operand(exp, 0);
      tree decl = tree_operand(stmt, 0);
      // A static literal (a static initialiser may take its address) was
      // given to the assembler output when it was made.
      if (decl->static_flag) {
        // The RTL may not have been made yet when the literal is first used, so it is made on
        // demand and then shared by later uses.
        if (!decl_rtl(decl)) make_decl_rtl(decl, nullptr);
        return decl_rtl(decl);
      }
      // The chain is cut so that only the literal's own declaration is expanded here and not the
      // statements linked behind it; it is put back at once, as the tree is still in use.
      tree chain = stmt->chain;
      stmt->chain = nullptr;
      expand_stmt(stmt);
      stmt->chain = chain;
      return expand_expr(tree_operand(stmt, 0), target, mode, modifier);
    }
    case CALL_EXPR: {
      tree function = tree_operand(exp, 0);
      if (function->code == ADDR_EXPR && tree_operand(function, 0)->code == FUNCTION_DECL &&
          as_decl(tree_operand(function, 0))->built_in_class == BUILT_IN_FRONTEND)
        return expand_c_builtin(exp, target, mode, modifier);
      break;
    }
    default:
      break;
  }
  report_internal_abort("c-common.c", 4090, "c_expand_expr");
}

// ---------------------------------------------------------------------
// Start and finish.

namespace {

// Preprocessor errors already added to the compilation's count.
unsigned preprocessor_errors_counted = 0;

// Adds only what is new since the last call, so it can be called at several points: with 2 errors
// after the options and 5 at the end, it adds 2 and then 3. Without the remembered count the first
// 2 would be counted twice.
void count_preprocessor_errors() {
  unsigned count = pp_error_count(parse_in);
  if (count > preprocessor_errors_counted)
    global_diag_buffer->state.error_count += int(count - preprocessor_errors_counted);
  preprocessor_errors_counted = count;
}

}  // namespace

void init_c_family_options(int language_kind) {
  c_language_kind = language_kind;
  // A run decodes its options once; a program that decodes them again (the
  // unit tests do) starts from a fresh reader, and the last one goes.
  if (parse_in) pp_destroy_reader(parse_in);
  parse_in = pp_create_reader(language_kind == 1   ? lang_objc
                              : language_kind == 2 ? lang_zebcxx
                                                   : lang_zeb89);
  // The preprocessor's messages name this program.
  pp_set_program_name(program_name);
  // The new reader counts its errors from zero, so the old total must not be held against it.
  preprocessor_errors_counted = 0;
  // -1 stands for not given on the command line; c_after_options replaces it by the value of
  // flag_bounded_pointers.
  flag_bounds_check = -1;
}

// Belongs after the options are decoded, because it settles flags that depend on one another.
void c_after_options() {
  pp_post_options(parse_in);
  // Instrumented functions are inlined at RTL level, where the entry and
  // exit calls are made: tree inlining is off with them.
  flag_inline_trees = flag_instrument_functions ? 0 : 1;
  if (!flag_instrument_functions) {
    if (!flag_no_inline) flag_no_inline = 1;
    // Tree inlining takes the request over as level 2, and the flag is cleared so that the RTL
    // inliner does not act on it as well.
    if (flag_inline_functions) {
      flag_inline_trees = 2;
      flag_inline_functions = 0;
    }
  }
  if (flag_bounds_check == -1) flag_bounds_check = flag_bounded_pointers;
  // These options refine -Wformat and do nothing by themselves. The user is told so, but the flags
  // are left as they are.
  if (!warn_format) {
    if (warn_format_y2k) diag_warning("-Wformat-y2k ignored without -Wformat");
    if (warn_format_extra_args) diag_warning("-Wformat-extra-args ignored without -Wformat");
    if (warn_format_nonliteral) diag_warning("-Wformat-nonliteral ignored without -Wformat");
    if (warn_format_security) diag_warning("-Wformat-security ignored without -Wformat");
    if (warn_missing_format_attribute)
      diag_warning("-Wmissing-format-attribute ignored without -Wformat");
  }
  // Errors reported by pp_post_options join the total here and need not wait for the end of the
  // run.
  count_preprocessor_errors();
}

// The result of init_c_lex is kept and returned unchanged after the other parts are set up. The
// attribute lists are built only if nothing has built them before.
const char *c_init_front_end(const char *name) {
  const char *opened = init_c_lex(name);
  init_pragma();
  if (!default_attribute_lists_built) build_default_attribute_lists();
  return opened;
}

// Can be called when no reader was ever made. pp_finish may still report errors, so the last count
// is taken after it.
void c_finish_front_end() {
  if (!parse_in) return;
  pp_finish(parse_in);
  count_preprocessor_errors();
}

// ---------------------------------------------------------------------
// The default format attributes.

tree default_format_attributes[DA_MAX];
// Entry i is the identifier for entry i of the text table below. The 25 is repeated there, in the
// root registration and in the filling loop, and all of them have to change together.
tree default_attribute_function_names[25];
// Public so that others can test it before calling build_default_attribute_lists, which sets it as
// its last step.
int default_attribute_lists_built = 0;

namespace {

// The names of the functions that receive default attributes.
const char *const default_attribute_function_texts[25] = {
    "__builtin_printf", "__builtin_fprintf", "__builtin_printf_unlocked",
    "__builtin_fprintf_unlocked", "printf", "fprintf", "sprintf", "scanf", "fscanf", "sscanf",
    "vprintf", "vfprintf", "vsprintf", "strftime", "snprintf", "vsnprintf", "vscanf", "vfscanf",
    "vsscanf", "gettext", "dgettext", "dcgettext", "strfmon", "printf_unlocked",
    "fprintf_unlocked"};

}  // namespace

// Makes the attribute trees that are given to well-known functions without being written in the
// source. An index such as DA_PRINTF_2_3 stands for the attribute format (printf, 2, 3): the
// format is argument 2 and checking starts at argument 3. A last number of 0 means that there are
// no arguments to check, as with vprintf.
void build_default_attribute_lists() {
  // The trees may be built again, but the arrays that hold them must be registered as roots just
  // once. The registration comes before the first tree is made, so a collection in between finds
  // the arrays.
  static bool registered = false;
  if (!registered) {
    registered = true;
    gc_register_tree_root(default_format_attributes, DA_MAX);
    gc_register_tree_root(default_attribute_function_names, 25);
  }
  // The nodes are shared: lists[0] is the tail of several attributes at once, so these lists must
  // not be changed in place later.
  tree numbers[5], lists[5];
  for (int i = 0; i < 5; i++) {
    numbers[i] = make_int_cst(uint32_t(i), 0);
    lists[i] = make_tree_list(nullptr, numbers[i]);
  }
  // (format argument . (first argument to check)).
  auto pair = [&](int format, int first) { return tree_list_cons(nullptr, numbers[format], lists[first]); };
  tree format_id = identifier_from_string("format");
  tree printf_id = identifier_from_string("printf");
  tree scanf_id = identifier_from_string("scanf");
  auto attribute = [&](tree archetype, tree arguments) {
    return make_tree_list(format_id, tree_list_cons(nullptr, archetype, arguments));
  };
  default_format_attributes[DA_PRINTF_1_0] = attribute(printf_id, pair(1, 0));
  default_format_attributes[DA_PRINTF_1_2] = attribute(printf_id, pair(1, 2));
  default_format_attributes[DA_PRINTF_2_0] = attribute(printf_id, pair(2, 0));
  default_format_attributes[DA_PRINTF_2_3] = attribute(printf_id, pair(2, 3));
  default_format_attributes[DA_PRINTF_3_0] = attribute(printf_id, pair(3, 0));
  default_format_attributes[DA_PRINTF_3_4] = attribute(printf_id, pair(3, 4));
  default_format_attributes[DA_SCANF_1_0] = attribute(scanf_id, pair(1, 0));
  default_format_attributes[DA_SCANF_1_2] = attribute(scanf_id, pair(1, 2));
  default_format_attributes[DA_SCANF_2_0] = attribute(scanf_id, pair(2, 0));
  default_format_attributes[DA_SCANF_2_3] = attribute(scanf_id, pair(2, 3));
  default_format_attributes[DA_STRFTIME_3_0] =
      attribute(identifier_from_string("strftime"), pair(3, 0));
  default_format_attributes[DA_STRFMON_3_4] =
      attribute(identifier_from_string("strfmon"), pair(3, 4));
  tree format_arg_id = identifier_from_string("format_arg");
  default_format_attributes[DA_FORMAT_ARG_1] = make_tree_list(format_arg_id, lists[1]);
  default_format_attributes[DA_FORMAT_ARG_2] = make_tree_list(format_arg_id, lists[2]);
  for (int i = 0; i < 25; i++)
    default_attribute_function_names[i] = identifier_from_string(default_attribute_function_texts[i]);
  default_attribute_lists_built = 1;
}

// ---------------------------------------------------------------------
// Declaration attributes.

const attribute_spec *format_attribute_table_in_use = nullptr;

namespace {

// "`%s' attribute ignored", and the attribute stays off the node.
void ignore_attribute(tree name, bool *no_add_attrs) {
  diag_warning("`%s' attribute ignored", identifier_text(name));
  *no_add_attrs = true;
}

bool pointer_to_function_p(tree type) {
  return type && type->code == POINTER_TYPE && type->type && type->type->code == FUNCTION_TYPE;
}

// Shows the terms that the handlers here share. *node is the declaration or type and may be
// replaced. Setting *no_add_attrs keeps the attribute off the node's list. The returned list goes
// back to the caller of apply_decl_attributes. ATTR_FLAG_TYPE_IN_PLACE allows the type itself to
// be changed; otherwise a variant has to be made.
tree handle_packed_attribute(tree *node, tree name, tree, int flags, bool *no_add_attrs) {
  tree *type = nullptr;
  if (tree_is_decl(*node)) {
    if ((*node)->code == TYPE_DECL) type = &(*node)->type;
  } else {
    type = node;
  }
  if (type && *type == error_mark_tree) {
    // The type's error was reported; there is nothing to pack.
  } else if (type) {
    // Other declarations may use the same type, and packing it directly would change them all, so
    // a variant is made unless the caller said otherwise.
    if (!(flags & ATTR_FLAG_TYPE_IN_PLACE)) *type = new_type_variant(*type);
    as_type(*type)->packed_flag = 1;
  } else if ((*node)->code == FIELD_DECL) {
    // On a field this flag stands for packed; on a variable or parameter the same bit means
    // register.
    as_decl(*node)->regdecl_flag = 1;
  } else {
    ignore_attribute(name, no_add_attrs);
  }
  return nullptr;
}

// The attributes that set one flag of a declaration of one kind, and are
// ignored on anything else.
template <tree_code code, void (*set)(tree)>
tree handle_flag_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  // The kind of declaration and the setter are template arguments, so each use in the attribute
  // table is a function of its own with the common handler signature.
  if ((*node)->code == code)
    set(*node);
  else
    ignore_attribute(name, no_add_attrs);
  return nullptr;
}

void set_common(tree d) { as_decl(d)->common_flag = 1; }
void clear_common(tree d) { as_decl(d)->common_flag = 0; }
void set_uninlinable(tree d) { as_decl(d)->uninlinable = 1; }
void set_malloc(tree d) { as_decl(d)->malloc_flag = 1; }
void set_pure(tree d) { as_decl(d)->pure_flag = 1; }
// always_inline is only recorded: the inliner looks it up.
void record_only(tree) {}

// noreturn (and volatile), const: a function that does not return, or
// has no effect but its value; on a pointer to a function, the function
// type it points to is qualified.
tree qualify_function(tree *node, tree name, bool *no_add_attrs, int qualifier) {
  tree type = (*node)->type;
  if ((*node)->code == FUNCTION_DECL) {
    // On the function itself the qualifier is a flag of the declaration: volatile for one that
    // does not return, readonly for one without effects. Its type is left alone.
    if (qualifier == TYPE_QUAL_VOLATILE)
      (*node)->volatile_flag = 1;
    else
      (*node)->readonly_flag = 1;
  } else if (pointer_to_function_p(type)) {
    // The qualifiers already present are kept, so const and noreturn can both be given. The
    // function type may be shared, hence a variant and a new pointer to it.
    int quals = type_qualifiers(type->type) | qualifier;
    (*node)->type = pointer_type_to(qualified_type_variant(type->type, quals));
  } else {
    ignore_attribute(name, no_add_attrs);
  }
  return nullptr;
}

tree handle_noreturn_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  return qualify_function(node, name, no_add_attrs, TYPE_QUAL_VOLATILE);
}

tree handle_const_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  return qualify_function(node, name, no_add_attrs, TYPE_QUAL_CONST);
}

tree handle_used_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  tree decl = *node;
  if (decl->code == FUNCTION_DECL) {
    decl->used_flag = 1;
    // Marking goes by assembler name, so a function that has none yet gets one first.
    if (!decl_assembler_name(decl)) set_decl_assembler_name(decl);
    if (decl_assembler_name(decl)) mark_identifier_referenced(decl_assembler_name(decl));
  } else {
    ignore_attribute(name, no_add_attrs);
  }
  return nullptr;
}

// used_flag is what the warnings about unused things look at, so setting it early keeps them
// quiet. On a type it is set on a variant, unless the type may be changed in place.
tree handle_unused_attribute(tree *node, tree name, tree, int flags, bool *no_add_attrs) {
  if (tree_is_decl(*node)) {
    int code = (*node)->code;
    if (code == PARM_DECL || code == VAR_DECL || code == FUNCTION_DECL || code == LABEL_DECL ||
        code == TYPE_DECL)
      (*node)->used_flag = 1;
    else
      ignore_attribute(name, no_add_attrs);
  } else {
    if (!(flags & ATTR_FLAG_TYPE_IN_PLACE)) *node = new_type_variant(*node);
    (*node)->used_flag = 1;
  }
  return nullptr;
}

// Whether a union's first field has the union's mode (so that the union
// can be passed as that field).
bool union_passed_as_first_field(tree type) {
  // A union without fields has nothing to be passed as and fails the test.
  tree first = type_fields(type);
  return first && decl_mode(first) == type_mode(type);
}

tree handle_transparent_union_attribute(tree *node, tree name, tree, int flags, bool *no_add_attrs) {
  tree decl = nullptr;
  tree *type = nullptr;
  bool is_type = false;
  if (tree_is_decl(*node)) {
    decl = *node;
    type = &decl->type;
    is_type = decl->code == TYPE_DECL;
  } else if (tree_is_type(*node)) {
    type = node;
    is_type = true;
  }
  // A bare type is accepted without the test of its first field; when the attribute comes through
  // a typedef, the test is made here.
  if (is_type && (*type)->code == UNION_TYPE && (!decl || union_passed_as_first_field(*type))) {
    if (!(flags & ATTR_FLAG_TYPE_IN_PLACE)) *type = new_type_variant(*type);
    as_type(*type)->transparent_union_flag = 1;
  } else if (decl && decl->code == PARM_DECL && (*type)->code == UNION_TYPE &&
             union_passed_as_first_field(*type)) {
    // For a parameter the flag goes on the declaration, so the union type keeps its usual passing
    // everywhere else.
    as_decl(decl)->transparent_union = 1;
  } else {
    ignore_attribute(name, no_add_attrs);
  }
  return nullptr;
}

// constructor and destructor: a file-scope function run before or after
// main.
tree mark_static_function(tree *node, tree name, bool *no_add_attrs, bool constructor) {
  tree decl = *node;
  // A nested function is turned away, since it could not run outside the function that encloses
  // it.
  if (decl->code == FUNCTION_DECL && decl->type->code == FUNCTION_TYPE && !enclosing_function_decl(decl)) {
    if (constructor)
      as_decl(decl)->static_ctor_flag = 1;
    else
      as_decl(decl)->static_dtor_flag = 1;
    // The program need not call such a function by name, so it is marked as used to keep it from
    // being taken for dead code.
    decl->used_flag = 1;
  } else {
    ignore_attribute(name, no_add_attrs);
  }
  return nullptr;
}

tree handle_constructor_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  return mark_static_function(node, name, no_add_attrs, true);
}

tree handle_destructor_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  return mark_static_function(node, name, no_add_attrs, false);
}

// The mode named by a mode attribute's text, or VOID.
machine_mode mode_named(const char *text) {
  // The first three names are aliases for fixed modes of this target; other names must match a
  // machine mode exactly.
  if (!std::strcmp(text, "byte")) return QI;
  if (!std::strcmp(text, "word")) return SI;
  if (!std::strcmp(text, "pointer")) return SI;
  // VOID doubles as the sign that no mode was found, so the caller reports an error for it and
  // cannot be given VOID as a real mode.
  machine_mode mode = VOID;
  for (int m = 0; m < NUM_MACHINE_MODES; m++)
    if (!std::strcmp(text, mode_name(machine_mode(m)))) mode = machine_mode(m);
  return mode;
}

// The attribute is not recorded on the node in any case, hence the flag set at the start. Its
// whole effect is to replace *node by the C type of that mode, in the signedness that the node
// had.
tree handle_mode_attribute(tree *node, tree name, tree args, int, bool *no_add_attrs) {
  *no_add_attrs = true;
  tree id = list_value(args);
  if (id->code != IDENTIFIER_NODE) {
    diag_warning("`%s' attribute ignored", identifier_text(name));
    return nullptr;
  }
  const char *text = identifier_text(id);
  size_t length = std::strlen(text);
  char *stripped = nullptr;
  // A name can be written with underscores around it: __SI__ has 6 characters, and the 2 after the
  // leading pair give SI. The length test makes sure that something is left between them.
  if (length > 4 && text[0] == '_' && text[1] == '_' && text[length - 1] == '_' &&
      text[length - 2] == '_') {
    stripped = xstrndup(text + 2, length - 4);
    text = stripped;
  }
  machine_mode mode = mode_named(text);
  tree type_of_mode;
  if ((*node)->code == FUNCTION_TYPE || (*node)->code == METHOD_TYPE)
    // A function's type is no data type: a mode cannot replace it.
    diag_warning("`%s' attribute ignored", identifier_text(name));
  else if (mode == VOID)
    diag_error("unknown machine mode `%s'", text);
  else if (!(type_of_mode = c_type_for_mode(mode, (*node)->unsigned_flag)))
    diag_error("no data type for mode `%s'", text);
  else
    *node = type_of_mode;
  // The messages above print text, which may point into this copy, so it is freed only here.
  // Without underscores it is null, and free accepts that.
  std::free(stripped);
  return nullptr;
}

// The one successful path returns early, so each error falls through to the end, where the
// attribute is kept off the declaration.
tree handle_section_attribute(tree *node, tree, tree args, int, bool *no_add_attrs) {
  tree decl = *node;
  tree section = list_value(args);
  if (!target_hooks.have_named_sections) {
    diag_error_for_decl(decl, "section attributes are not supported for this target");
  } else if ((decl->code != FUNCTION_DECL && decl->code != VAR_DECL) ||
             section->code != STRING_CST) {
    diag_error_for_decl(decl, "section attribute not allowed for `%s'");
  } else if (decl->code == VAR_DECL && current_function_tree && !decl->static_flag) {
    // A local variable that is not static lives on the stack or in a register and so has no place
    // in a section.
    diag_error_for_decl(decl, "section attribute cannot be specified for local variables");
  } else if (as_decl(decl)->section_name &&
             std::strcmp(string_pointer(as_decl(decl)->section_name), string_pointer(section))) {
    // Naming the same section again is accepted; only a different name is a conflict.
    diag_error_for_decl(decl, "section of `%s' conflicts with previous declaration");
  } else {
    as_decl(decl)->section_name = section;
    return nullptr;
  }
  *no_add_attrs = true;
  return nullptr;
}

// Successful paths return early; what reaches the end has failed or has nothing to align and is
// not recorded. The argument is optional.
tree handle_aligned_attribute(tree *node, tree, tree args, int flags, bool *no_add_attrs) {
  tree decl = nullptr;
  tree *type = nullptr;
  bool is_type = false;
  if (tree_is_decl(*node)) {
    decl = *node;
    type = &decl->type;
    is_type = decl->code == TYPE_DECL;
  } else if (tree_is_type(*node)) {
    type = node;
    is_type = true;
  }
  // Without an argument: the widest alignment the target ever needs (16
  // bytes).
  static_assert(BIGGEST_ALIGNMENT == 128, "the default alignment is 16 bytes");
  tree align_expr = args ? strip_nop_conversions(list_value(args)) : nullptr;
  // The base-2 logarithm of the alignment in bytes. The default 4 means 16 bytes, kept as 8 << 4 =
  // 128 bits; aligned (8) gives 3 and so 64 bits.
  int log = 4;
  if (align_expr && align_expr->code != INTEGER_CST) {
    diag_error("requested alignment is not a constant");
    *no_add_attrs = true;
    return nullptr;
  }
  if (align_expr) log = int_cst_exact_log2(align_expr);
  // The alignment is kept in bits: 8 << log must fit where it is stored
  // (32 bits in a type, 24 bits in a declaration).
  int widest = is_type || !decl ? 28 : 20;
  // For a type, 8 << 28 is 2^31, the largest power of two that 32 bits hold; for a declaration, 8
  // << 20 is 2^23, the largest in 24 bits. An argument that is no power of two arrives as -1 and
  // is caught first.
  if (log == -1) {
    diag_error("requested alignment is not a power of 2");
  } else if (log > 30 || log > widest) {
    diag_error("requested alignment is too large");
  } else if (is_type && *type == error_mark_tree) {
    // The type's error was reported; there is nothing to align.
    *no_add_attrs = true;
  } else if (is_type) {
    // An aligned typedef gets a type of its own: a variant named by the declaration, with the type
    // it was made from remembered as the underlying one. The type behind the typedef keeps its
    // alignment. A typedef that has an underlying type already skips this step and goes by the
    // in-place flag.
    if (decl && decl->type != error_mark_tree && !c_typedef_underlying_type(decl)) {
      tree original = decl->type;
      *type = new_type_variant(*type);
      c_typedef_underlying_type(decl) = original;
      type_name(*type) = decl;
      (*type)->used_flag = decl->used_flag;
      decl->type = *type;
    } else if (!(flags & ATTR_FLAG_TYPE_IN_PLACE)) {
      *type = new_type_variant(*type);
    }
    as_type(*type)->align = 8u << log;
    as_type(*type)->user_align = 1;
    return nullptr;
  } else if (decl->code != VAR_DECL && decl->code != FIELD_DECL) {
    diag_error_for_decl(decl, "alignment may not be specified for `%s'");
  } else {
    // Here the alignment belongs to the one variable or field, and its type stays as it is.
    set_decl_align(decl, 8u << log);
    as_decl(decl)->user_align = 1;
    return nullptr;
  }
  *no_add_attrs = true;
  return nullptr;
}

tree handle_weak_attribute(tree *node, tree, tree, int, bool *) {
  mark_decl_weak(*node);
  return nullptr;
}

tree handle_alias_attribute(tree *node, tree name, tree args, int, bool *no_add_attrs) {
  tree decl = *node;
  // A function with an initial value has a body, and a variable that is not external is defined
  // here, so either already has a definition that an alias would clash with.
  if ((decl->code == FUNCTION_DECL && decl_initial(decl)) ||
      (decl->code != FUNCTION_DECL && !as_decl(decl)->external_flag)) {
    diag_error_for_decl(decl, "`%s' defined both normally and as an alias");
    *no_add_attrs = true;
  } else if (enclosing_function_decl(decl)) {
    ignore_attribute(name, no_add_attrs);
  } else {
    tree target = list_value(args);
    if (target->code != STRING_CST) {
      diag_error("alias arg not a string");
      *no_add_attrs = true;
      return nullptr;
    }
    // A use of the object the alias stands for.
    identifier_from_string(string_pointer(target))->used_flag = 1;
    // Makes the declaration count as defined: the error mark stands in for a function body, and a
    // variable stops being external. A second alias attribute then runs into the test at the top.
    if (decl->code == FUNCTION_DECL)
      decl_initial(decl) = error_mark_tree;
    else
      as_decl(decl)->external_flag = 0;
  }
  return nullptr;
}

// no_instrument_function and no_stack_limit: a flag of a function not
// yet defined.
tree handle_function_flag_attribute(tree *node, tree name, bool *no_add_attrs, bool stack_limit) {
  tree decl = *node;
  if (decl->code != FUNCTION_DECL) {
    diag_error("`%s' attribute applies only to functions", identifier_text(name));
    *no_add_attrs = true;
  } else if (decl_initial(decl)) {
    diag_error("can't set `%s' attribute after definition", identifier_text(name));
    *no_add_attrs = true;
  } else if (stack_limit) {
    as_decl(decl)->no_limit_stack = 1;
  } else {
    as_decl(decl)->no_instrument_function_entry_exit = 1;
  }
  return nullptr;
}

tree handle_no_instrument_function_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  return handle_function_flag_attribute(node, name, no_add_attrs, false);
}

tree handle_no_stack_limit_attribute(tree *node, tree name, tree, int, bool *no_add_attrs) {
  return handle_function_flag_attribute(node, name, no_add_attrs, true);
}

// The name of a type for messages: its identifier, or the name of its
// type declaration; null when it has none.
const char *type_name_text(tree type) {
  tree name = type ? type_name(type) : nullptr;
  if (!name) return nullptr;
  if (name->code == IDENTIFIER_NODE) return identifier_text(name);
  if (name->code == TYPE_DECL && decl_name(name)) return identifier_text(decl_name(name));
  return nullptr;
}

tree handle_deprecated_attribute(tree *node, tree name, tree, int flags, bool *no_add_attrs) {
  tree type = nullptr;
  if (tree_is_decl(*node)) {
    tree decl = *node;
    // Needed only for the warning: a declaration that cannot be deprecated, such as a label, is
    // reported with the name of its type if it has one.
    type = decl->type;
    int code = decl->code;
    if (code == TYPE_DECL || code == PARM_DECL || code == VAR_DECL || code == FUNCTION_DECL ||
        code == FIELD_DECL) {
      decl->deprecated_flag = 1;
      return nullptr;
    }
  } else if (tree_is_type(*node)) {
    if (!(flags & ATTR_FLAG_TYPE_IN_PLACE)) *node = new_type_variant(*node);
    (*node)->deprecated_flag = 1;
    return nullptr;
  }
  *no_add_attrs = true;
  if (const char *what = type_name_text(type))
    diag_warning("`%s' attribute ignored for `%s'", identifier_text(name), what);
  else
    diag_warning("`%s' attribute ignored", identifier_text(name));
  return nullptr;
}

// Puts a vector type in place of the element type and keeps the pointers, arrays and functions
// around it. For float with vector_size (16), 16 / 4 gives 4 units, which selects V4SF. As with
// the mode attribute, the change of type is the whole effect and nothing is recorded.
tree handle_vector_size_attribute(tree *node, tree name, tree args, int, bool *no_add_attrs) {
  *no_add_attrs = true;
  tree size = list_value(args);
  if (size->code != INTEGER_CST || !fits_host_word_p(size, 1)) {
    diag_warning("`%s' attribute ignored", identifier_text(name));
    return nullptr;
  }
  uint32_t bytes = tree_low_cst(size, 1);

  // The element type is under any pointers, arrays and functions.
  tree type = *node;
  while (type->code == POINTER_TYPE || type->code == REFERENCE_TYPE ||
         type->code == FUNCTION_TYPE || type->code == ARRAY_TYPE)
    type = type->type;
  machine_mode element_mode = type_mode(type);
  mode_class cls = mode_class_of(element_mode);
  tree unit = type_size_unit(type);
  // Only integer and floating elements with a constant size can form a vector. The size must not
  // be zero either, because the number of units is found by dividing by it.
  if (type->code == RECORD_TYPE || (cls != MODE_FLOAT && cls != MODE_INT) || !unit ||
      unit->code != INTEGER_CST || !fits_host_word_p(unit, 1) || tree_low_cst(unit, 1) == 0) {
    diag_error("invalid vector type for attribute `%s'", identifier_text(name));
    return nullptr;
  }
  uint32_t units = bytes / tree_low_cst(unit, 1);

  machine_mode vector_mode = VOID;
  // Tries the vector modes of the element's class from the narrowest up. Both the size and the
  // number of units must agree: 16 bytes alone would not tell four units of 4 bytes from eight
  // units of 2.
  for (machine_mode m = class_narrowest_mode[cls == MODE_INT ? MODE_VECTOR_INT : MODE_VECTOR_FLOAT];
       m != VOID; m = mode_wider(m))
    if (bytes == mode_size(m) && units == mode_size(m) / mode_unit_size(m)) {
      vector_mode = m;
      break;
    }
  // A mode can exist while its type is not enabled for the selected instruction sets, so the error
  // below covers a null from here as well.
  tree vector_type = vector_mode == VOID ? nullptr : c_type_for_mode(vector_mode, type->unsigned_flag);
  if (!vector_type) {
    diag_error("no vector mode with the size and type specified could be found");
    return nullptr;
  }
  *node = rebuild_type_with_inner(*node, vector_type);
  return nullptr;
}

// Table 0: the attributes of C.
const attribute_spec c_common_attribute_table[] = {
    {"packed", 0, 0, 0, 0, 0, handle_packed_attribute},
    {"nocommon", 0, 0, 1, 0, 0, handle_flag_attribute<VAR_DECL, clear_common>},
    {"common", 0, 0, 1, 0, 0, handle_flag_attribute<VAR_DECL, set_common>},
    {"noreturn", 0, 0, 1, 0, 0, handle_noreturn_attribute},
    {"volatile", 0, 0, 1, 0, 0, handle_noreturn_attribute},
    {"noinline", 0, 0, 1, 0, 0, handle_flag_attribute<FUNCTION_DECL, set_uninlinable>},
    {"always_inline", 0, 0, 1, 0, 0, handle_flag_attribute<FUNCTION_DECL, record_only>},
    {"used", 0, 0, 1, 0, 0, handle_used_attribute},
    {"unused", 0, 0, 0, 0, 0, handle_unused_attribute},
    {"const", 0, 0, 1, 0, 0, handle_const_attribute},
    {"transparent_union", 0, 0, 0, 0, 0, handle_transparent_union_attribute},
    {"constructor", 0, 0, 1, 0, 0, handle_constructor_attribute},
    {"destructor", 0, 0, 1, 0, 0, handle_destructor_attribute},
    {"mode", 1, 1, 0, 1, 0, handle_mode_attribute},
    {"section", 1, 1, 1, 0, 0, handle_section_attribute},
    {"aligned", 0, 1, 0, 0, 0, handle_aligned_attribute},
    {"weak", 0, 0, 1, 0, 0, handle_weak_attribute},
    {"alias", 1, 1, 1, 0, 0, handle_alias_attribute},
    {"no_instrument_function", 0, 0, 1, 0, 0, handle_no_instrument_function_attribute},
    {"malloc", 0, 0, 1, 0, 0, handle_flag_attribute<FUNCTION_DECL, set_malloc>},
    {"no_stack_limit", 0, 0, 1, 0, 0, handle_no_stack_limit_attribute},
    {"pure", 0, 0, 1, 0, 0, handle_flag_attribute<FUNCTION_DECL, set_pure>},
    {"deprecated", 0, 0, 0, 0, 0, handle_deprecated_attribute},
    {"vector_size", 1, 1, 0, 1, 0, handle_vector_size_attribute},
    {nullptr, 0, 0, 0, 0, 0, nullptr},
};
// The 25th row has a null name; it ends the search in find_attribute_spec and must stay last.
static_assert(sizeof c_common_attribute_table / sizeof c_common_attribute_table[0] == 25,
              "24 attributes of C");

// Just the closing row, so that an absent table can be searched like any other without a test for
// null.
const attribute_spec empty_attribute_table[] = {{nullptr, 0, 0, 0, 0, 0, nullptr}};

// The four tables searched, in order: C's, the language's own (none in
// C), the format attributes and the target's.  Set at the first use.
const attribute_spec *attribute_tables[4];
// reset_decl_attributes clears it, and the next attribute applied then collects the tables afresh.
bool attribute_tables_set = false;

void set_attribute_tables() {
  attribute_tables[0] = c_common_attribute_table;
  attribute_tables[1] = empty_attribute_table;
  attribute_tables[2] = format_attribute_table_in_use ? format_attribute_table_in_use
                                                      : empty_attribute_table;
  attribute_tables[3] = target_hooks.attribute_table ? target_hooks.attribute_table
                                                     : empty_attribute_table;
  attribute_tables_set = true;
}

// The first match in table order wins, so an attribute of C takes precedence over one of the same
// name in the format or target table. set_attribute_tables must have run, since the four pointers
// are followed without a test.
const attribute_spec *find_attribute_spec(tree name) {
  for (const attribute_spec *table : attribute_tables)
    for (const attribute_spec *spec = table; spec->name; spec++)
      if (is_attribute_p(spec->name, name)) return spec;
  return nullptr;
}

}  // namespace

// Removes conversions even when they change the type, unlike strip_type_preserving_nops, so it
// suits looking for a constant but not keeping an expression's type.
tree strip_nop_conversions(tree t) {
  while (t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR)
    t = tree_operand(t, 0);
  return t;
}

// Also forgets the format attributes: they are unknown until c_common_nodes_and_builtins sets
// their table again.
void reset_decl_attributes() {
  attribute_tables_set = false;
  format_attribute_table_in_use = nullptr;
}

namespace {

// A pointer to `function` in place of the pointer `old`, with its
// qualifiers and its own attributes.
tree rebuild_pointer_to(tree old, tree function) {
  // The attributes go on before the qualifiers, so that the qualified result is a variant of the
  // pointer that carries them.
  tree pointer = pointer_type_to(function);
  if (type_attributes(old)) pointer = type_with_attributes(pointer, type_attributes(old));
  int quals = type_qualifiers(old);
  return quals ? qualified_type_variant(pointer, quals) : pointer;
}

}  // namespace

// Takes the attributes one by one: looks up the entry, checks the number of arguments, finds what
// the attribute belongs on, calls the handler and records the attribute unless the handler
// refused. The target is the declaration, its type, or the function type behind a pointer. The
// result lists the attributes that belong to the next declarator level, for the caller to try
// there.
tree apply_decl_attributes(tree *node, tree attributes, int flags) {
  if (!attribute_tables_set) set_attribute_tables();
  // The target may add attributes of its own and so change the head of the list, which is why its
  // address is passed and why this comes before the loop.
  target_hooks.insert_attributes(*node, &attributes);
  if ((*node)->code == FUNCTION_DECL && !(flags & ATTR_FLAG_BUILT_IN))
    insert_default_format_attributes(*node);

  tree returned = nullptr;
  for (tree a = attributes; a; a = a->chain) {
    tree name = list_purpose(a);
    tree args = list_value(a);
    tree *target = node;
    // A function-type attribute reaching a pointer to a function: the slot
    // of that pointer and the function type it pointed to.
    tree *pointer_slot = nullptr;
    tree pointed_function = nullptr;
    bool no_add_attrs = false;

    const attribute_spec *spec = find_attribute_spec(name);
    if (!spec) {
      diag_warning("`%s' attribute directive ignored", identifier_text(name));
      continue;
    }
    int count = chain_length(args);
    // A negative max_length means that there is no upper limit.
    if (count < spec->min_length || (spec->max_length >= 0 && count > spec->max_length)) {
      diag_error("wrong number of arguments specified for `%s' attribute", identifier_text(name));
      continue;
    }
    if (spec->decl_required && !tree_is_decl(*target)) {
      if (flags & (ATTR_FLAG_DECL_NEXT | ATTR_FLAG_FUNCTION_NEXT | ATTR_FLAG_ARRAY_NEXT)) {
        // Tried again at the next declarator level.
        returned = tree_list_cons(name, args, returned);
      } else {
        diag_warning("`%s' attribute does not apply to types", identifier_text(name));
      }
      continue;
    }
    if (spec->type_required && tree_is_decl(*target)) {
      target = &(*target)->type;
      // The type of a declaration may be shared with others, so the handler must make a variant
      // even if the caller allowed a change in place.
      flags &= ~ATTR_FLAG_TYPE_IN_PLACE;
    }
    if (spec->function_type_required && (*target)->code != FUNCTION_TYPE &&
        (*target)->code != METHOD_TYPE) {
      tree pointed = (*target)->code == POINTER_TYPE ? (*target)->type : nullptr;
      if (pointed && (pointed->code == FUNCTION_TYPE || pointed->code == METHOD_TYPE)) {
        // The attribute goes on the function type, and the pointer is
        // built again around the result below.  A variant of the old
        // pointer would do for a declaration, but its main variant would
        // still point to the function type without the attribute, and a
        // cast or a type name takes the main variant.
        pointer_slot = target;
        pointed_function = pointed;
        target = &pointed_function;
        flags &= ~ATTR_FLAG_TYPE_IN_PLACE;
      } else if (flags & ATTR_FLAG_FUNCTION_NEXT) {
        // The declarator will be wrapped in a function at the next level, so the attribute is
        // handed back and not reported.
        returned = tree_list_cons(name, args, returned);
        continue;
      }
      if ((*target)->code != FUNCTION_TYPE && (*target)->code != METHOD_TYPE) {
        diag_warning("`%s' attribute only applies to function types", identifier_text(name));
        continue;
      }
    }

    if (spec->handler)
      returned = chain_append(spec->handler(target, name, args, flags, &no_add_attrs), returned);

    // A variable whose type changed is laid out again.
    if (spec->type_required && tree_is_decl(*node) &&
        ((*node)->code == VAR_DECL || (*node)->code == PARM_DECL || (*node)->code == RESULT_DECL)) {
      // The old mode and size belong to the old type; they are cleared so that layout_decl works
      // them out again.
      set_decl_mode(*node, VOID);
      decl_size(*node) = nullptr;
      layout_decl(*node, 0);
    }

    if (!no_add_attrs) {
      bool is_decl = tree_is_decl(*target);
      tree old = is_decl ? decl_attributes(*target) : type_attributes(*target);
      // An attribute of the same name is a duplicate only if its arguments are equal as well. Two
      // format attributes for different arguments both stay on the list, while the same one given
      // twice is recorded once.
      tree same = lookup_attribute(spec->name, old);
      while (same && simple_cst_equal(list_value(same), args) != 1)
        same = lookup_attribute(spec->name, same->chain);
      if (!same) {
        tree list = tree_list_cons(name, args, old);
        if (is_decl)
          decl_attributes(*target) = list;
        else if (flags & ATTR_FLAG_TYPE_IN_PLACE)
          type_attributes(*target) = list;
        else
          *target = type_with_attributes(*target, list);
      }
    }
    // The handler or the recording above may have put another function type in place of the old
    // one. Only then is a new pointer needed.
    if (pointer_slot && pointed_function != (*pointer_slot)->type)
      *pointer_slot = rebuild_pointer_to(*pointer_slot, pointed_function);
  }
  return returned;
}

// Builds the pointer, array and function levels of type again around a new innermost type. An
// array of 4 pointers to float, with a vector type as inner, becomes an array of 4 pointers to
// that vector. Any other kind of type is the innermost level and is replaced by inner.
tree rebuild_type_with_inner(tree type, tree inner) {
  tree outer;
  switch (type->code) {
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      outer = pointer_type_to(rebuild_type_with_inner(type->type, inner));
      break;
    case ARRAY_TYPE:
      outer = array_type_of(rebuild_type_with_inner(type->type, inner), type_domain(type));
      break;
    case FUNCTION_TYPE:
      outer = function_type_returning(rebuild_type_with_inner(type->type, inner),
                                      type_arg_types(type));
      break;
    default:
      return inner;
  }
  // The rebuilt level keeps the qualifiers of the old one, as a variant:
  // the rebuilt type itself may be shared.
  int quals = (type->readonly_flag ? TYPE_QUAL_CONST : 0) | (type->volatile_flag ? TYPE_QUAL_VOLATILE : 0);
  return quals ? qualified_type_variant(outer, type_qualifiers(outer) | quals) : outer;
}

// Splits the list in place: entries with a value are linked into *specs, and entries with only a
// purpose contribute the attribute list held there. The links of the list passed in are
// overwritten, so the caller must go on with the two results.
void split_specs_and_attributes(tree list, tree *specs, tree *attributes) {
  *specs = *attributes = nullptr;
  if (!list) return;
  // The constant left by __extension__.
  if (list->code == INTEGER_CST) return;
  if (list->code != TREE_LIST) {
    *specs = list;
    return;
  }
  tree last = nullptr;
  for (tree t = list, next; t; t = next) {
    // Read before the entry is unlinked, which cuts its chain.
    next = t->chain;
    if (list_value(t)) {
      if (last)
        last->chain = t;
      else
        *specs = t;
      last = t;
      t->chain = nullptr;
    } else if (list_purpose(t)) {
      *attributes = chain_append(*attributes, list_purpose(t));
    }
  }
}

// ---------------------------------------------------------------------
// Sequence points.
//
// An expression statement is scanned for variables that are modified and
// also read or modified elsewhere without a sequence point between.  The
// accesses are recorded in two lists: those that a sequence point
// separates from what follows ("before") and those it does not.

namespace {

// One access of a variable: the expression that writes it, or null for a
// read.
struct access_record {
  access_record *next;
  tree expr;
  tree writer;
};

// The lists of a saved expression, scanned once per statement.
struct saved_access_entry {
  saved_access_entry *next;
  access_record *before_sp;
  access_record *after_sp;
  tree expr;
};

obstack access_obstack;
// The mark to which the obstack is freed after each statement. It is null until the obstack is
// made; freeing back to it drops the records but leaves the obstack ready for the next statement.
void *access_first_object = nullptr;
// The records of this list and of the cache below lie on the obstack, so neither list outlives the
// statement; check_sequence_points empties both before it starts.
access_record *warned_variables = nullptr;
saved_access_entry *saved_expr_cache = nullptr;

access_record *new_access(access_record *next, tree expr, tree writer) {
  access_record *record = static_cast<access_record *>(obstack_alloc(&access_obstack, sizeof(access_record)));
  record->next = next;
  record->expr = expr;
  record->writer = writer;
  return record;
}

bool sequence_point_candidate_p(tree x) { return x->code == VAR_DECL || x->code == PARM_DECL; }

// Prepends the records of `add` to *to, copying them or moving them;
// records written by exclude_writer are left out.
void access_list_add(access_record **to, access_record *add, tree exclude_writer, bool copy) {
  while (add) {
    access_record *next = add->next;
    // Moving overwrites the links of the source, so that list must not be used afterwards; next
    // was saved for this reason. Either way the records end up in reverse order, which does not
    // matter to the checks.
    if (!copy) add->next = *to;
    if (!exclude_writer || add->writer != exclude_writer)
      *to = copy ? new_access(*to, add->expr, add->writer) : add;
    add = next;
  }
}

// Merges one record into *to: a variable already there takes over the
// write, if it had only a read; an absent one is appended, as a new
// record, or as the record itself when `reuse` is set.
void access_merge_one(access_record **to, access_record *add, bool reuse) {
  access_record **end = to;
  bool found = false;
  for (access_record *r = *to; r; r = r->next) {
    if (r->expr == add->expr) {
      found = true;
      if (!r->writer) r->writer = add->writer;
    }
    end = &r->next;
  }
  if (found) return;
  access_record *record = reuse ? add : new_access(nullptr, add->expr, add->writer);
  record->next = nullptr;
  *end = record;
}

void access_list_merge(access_record **to, access_record *add, bool reuse) {
  while (add) {
    // With reuse set, the record may be appended with its link cleared, so the rest of the list is
    // fetched first.
    access_record *next = add->next;
    access_merge_one(to, add, reuse);
    add = next;
  }
}

// Warns once per variable when the list holds another access to it by
// a different writer (only writes when `writes_only`).
void warn_access_conflict(tree written, tree writer, access_record *list, bool writes_only) {
  // A variable reported earlier in the same statement is not reported again for another conflict.
  for (access_record *r = warned_variables; r; r = r->next)
    if (r->expr == written) return;
  for (; list; list = list->next)
    if (list->expr == written && list->writer != writer && (!writes_only || list->writer)) {
      warned_variables = new_access(warned_variables, written, nullptr);
      diag_warning("operation on `%s' may be undefined", identifier_text(decl_name(list->expr)));
    }
}

// Holds each write against the whole list. In i++ + i++ the two records of i have different
// writers and conflict; in i++ + i the read has a null writer, which differs too. A write does not
// conflict with itself, since its writer is the same.
void warn_list_conflicts(access_record *list) {
  for (access_record *r = list; r; r = r->next)
    if (r->writer) warn_access_conflict(r->expr, r->writer, list, false);
}

// Adds the accesses of x to *before_sp if a sequence point inside x separates them from what
// follows, and to *no_sp if not. writer is the expression that stores into x when x is its direct
// operand, and null for a read. Conflicts are reported at the sequence point that ends a part, so
// what lies in the before list has been checked already.
void scan_accesses(tree x, access_record **before_sp, access_record **no_sp, tree writer) {
  access_record *before, *nosp, *list2, *list3;
  while (x) {
    if (sequence_point_candidate_p(x)) {
      // A variable without a name cannot be named in a warning; its
      // accesses are of no interest.
      if (decl_name(x)) *no_sp = new_access(*no_sp, x, writer);
      return;
    }
    int code = x->code;
    switch (code) {
      case CONSTRUCTOR:
        return;

      case COMPOUND_EXPR:
      case TRUTH_ANDIF_EXPR:
      case TRUTH_ORIF_EXPR:
        // The left operand is complete before the right one starts. Its conflicts are checked by
        // themselves and its accesses all move to the before list, so (i++, i) is not reported.
        before = nosp = list3 = nullptr;
        scan_accesses(tree_operand(x, 0), &before, &nosp, nullptr);
        warn_list_conflicts(nosp);
        access_list_merge(before_sp, before, false);
        access_list_merge(before_sp, nosp, false);
        scan_accesses(tree_operand(x, 1), &list3, no_sp, nullptr);
        access_list_merge(before_sp, list3, false);
        return;

      case COND_EXPR:
        // The condition is complete before either arm, and only one arm runs. Each arm is checked
        // by itself, and the two lists are then merged, so that c ? i++ : i++ leaves a single
        // access of i.
        before = list2 = nullptr;
        scan_accesses(tree_operand(x, 0), &before, &list2, nullptr);
        warn_list_conflicts(list2);
        access_list_merge(before_sp, before, false);
        access_list_merge(before_sp, list2, true);

        list3 = nosp = nullptr;
        scan_accesses(tree_operand(x, 1), &list3, &nosp, nullptr);
        warn_list_conflicts(nosp);
        access_list_merge(before_sp, list3, false);

        list3 = list2 = nullptr;
        scan_accesses(tree_operand(x, 2), &list3, &list2, nullptr);
        warn_list_conflicts(list2);
        access_list_merge(before_sp, list3, false);
        // The same variable changed in both arms is one access.
        access_list_merge(&nosp, list2, false);
        access_list_add(no_sp, nosp, nullptr, false);
        return;

      case PREDECREMENT_EXPR:
      case PREINCREMENT_EXPR:
      case POSTDECREMENT_EXPR:
      case POSTINCREMENT_EXPR:
        // Both lists are *no_sp, so nothing in the operand counts as ordered before the change. A
        // plain variable is recorded as written by x; for (*p)++ the scan goes on below the
        // reference, and p is just read.
        scan_accesses(tree_operand(x, 0), no_sp, no_sp, x);
        return;

      case MODIFY_EXPR: {
        before = nosp = list3 = nullptr;
        scan_accesses(tree_operand(x, 1), &before, &nosp, nullptr);
        // The left side goes into a list of its own, since its own store must be told from what it
        // reads on the way, such as i in a[i].
        scan_accesses(tree_operand(x, 0), &list3, &list3, x);
        // What the left side reads is not ordered by the sequence points of
        // the right side (*a = (a++, 2)).
        access_list_add(&before, list3, x, true);
        warn_list_conflicts(before);
        // The left side itself joins nosp below, so that a = a is one
        // access.
        access_list_add(no_sp, list3, x, false);
        // Only other writes in the right side matter here. In i = i + 1 the read of i is harmless,
        // while in i = i++ the increment is a second writer and is reported.
        warn_access_conflict(tree_operand(x, 0), x, nosp, true);
        access_list_merge(before_sp, before, false);
        if (sequence_point_candidate_p(tree_operand(x, 0)) && decl_name(tree_operand(x, 0)))
          access_list_merge(&nosp, new_access(nullptr, tree_operand(x, 0), x), false);
        access_list_add(no_sp, nosp, nullptr, true);
        return;
      }

      case CALL_EXPR:
        // The call orders its arguments and the function, but not what the
        // function address does against what the arguments do.
        before = nosp = list2 = list3 = nullptr;
        scan_accesses(tree_operand(x, 0), &before, &nosp, nullptr);
        if (tree_operand(x, 1)) scan_accesses(tree_operand(x, 1), &list2, &list3, nullptr);
        access_list_merge(&list3, list2, false);
        access_list_add(&before, list3, nullptr, false);
        access_list_add(&before, nosp, nullptr, false);
        warn_list_conflicts(before);
        // Everything in the call is done before its value is used, so i = f (i++) is not reported:
        // the increment is in the before list when the assignment looks for other writers.
        access_list_add(before_sp, before, nullptr, false);
        return;

      case TREE_LIST:
        // For example the indices of a multi-dimensional reference.
        for (; x; x = x->chain) {
          // The entries are not ordered among themselves, so the accesses of each go to *no_sp,
          // even those that a sequence point inside one entry separates from the rest of that
          // entry.
          before = nosp = nullptr;
          scan_accesses(list_value(x), &before, &nosp, nullptr);
          access_list_merge(&nosp, before, false);
          access_list_add(no_sp, nosp, nullptr, false);
        }
        return;

      case SAVE_EXPR: {
        saved_access_entry *entry = saved_expr_cache;
        while (entry && entry->expr != x) entry = entry->next;
        // The expression is evaluated once however often it appears in the tree, so it is scanned
        // and checked once and later appearances take the lists from the cache. Scanned each time,
        // a single i++ inside it would look like several.
        if (!entry) {
          entry = static_cast<saved_access_entry *>(obstack_alloc(&access_obstack, sizeof(saved_access_entry)));
          entry->next = saved_expr_cache;
          entry->expr = x;
          saved_expr_cache = entry;
          before = nosp = nullptr;
          scan_accesses(tree_operand(x, 0), &before, &nosp, nullptr);
          warn_list_conflicts(nosp);
          list3 = nullptr;
          // Leaves one record for each variable. A conflict inside the expression was reported
          // just above and should not come up again wherever the saved value is used.
          while (nosp) {
            access_record *record = nosp;
            nosp = record->next;
            access_merge_one(&list3, record, false);
          }
          entry->before_sp = before;
          entry->after_sp = list3;
        }
        access_list_merge(before_sp, entry->before_sp, true);
        access_list_add(no_sp, entry->after_sp, nullptr, true);
        return;
      }

      default:
        break;
    }

    char cls = tree_code_class_of(code);
    if (cls == '1') {
      // A unary operator goes round the loop in place of a recursion. Whatever its operand names
      // is only read, so the writer is dropped.
      if (non_rtl_operand_count(code) == 0) return;
      x = tree_operand(x, 0);
      writer = nullptr;
      continue;
    }
    // The operands have no order among themselves. A sequence point inside one of them does not
    // order it against the others, so its before list is merged in with the rest.
    if (cls == 'r' || cls == '<' || cls == '2' || cls == 'b' || cls == 'e' || cls == 's') {
      int count = non_rtl_operand_count(code);
      for (int i = 0; i < count; i++) {
        before = nosp = nullptr;
        scan_accesses(tree_operand(x, i), &before, &nosp, nullptr);
        access_list_merge(&nosp, before, false);
        access_list_add(no_sp, nosp, nullptr, false);
      }
    }
    return;
  }
}

}  // namespace

void check_sequence_points(tree expression) {
  // Both lists still point to records freed at the end of the last call and must be emptied before
  // the scan looks at them.
  warned_variables = nullptr;
  saved_expr_cache = nullptr;
  if (!access_first_object) {
    obstack_init(&access_obstack);
    access_first_object = obstack_alloc(&access_obstack, 0);
  }
  access_record *before_sp = nullptr, *after_sp = nullptr;
  scan_accesses(expression, &before_sp, &after_sp, nullptr);
  // Only the accesses after the last sequence point are still unchecked; the others were checked
  // when their part of the expression ended.
  warn_list_conflicts(after_sp);
  obstack_free(&access_obstack, access_first_object);
}

// ---------------------------------------------------------------------
// Statement checks: conditionals, switches, asm, expression statements,
// strings and the function-name variables.

namespace {

// An open if statement.
struct if_entry {
  int compstmt_count;   // the compound-statement count at the if
  int line;
  const char *file;
  int needs_warning;    // an else of an inner if makes this one ambiguous
  tree if_stmt;
};

// A stack kept in an array that grows by ten entries. Growing may move it, so no pointer to an
// entry may be held across a call of c_if_condition.
if_entry *if_stack = nullptr;
int if_stack_space = 0;
int if_stack_pointer = 0;

// An open switch statement and the case labels seen in it, keyed by
// their low value.
struct switch_entry {
  tree switch_stmt;
  splay_tree cases;
  switch_entry *next;
};

// The innermost open switch comes first, and case labels go to it. Each entry owns its tree of
// labels; c_switch_end and reset_statement_checks free both.
switch_entry *switch_stack = nullptr;

// Returning 0 lets the walk over the splay tree go on; another value would end it with labels left
// unmarked.
int mark_case_label(splay_tree_node node, void *) {
  gc_mark_tree(reinterpret_cast<tree>(node->value));
  return 0;
}

// The two stacks lie in memory from malloc, so the collector has to be led to their trees here.
// The keys are not marked by themselves, as each case label statement holds its low value too.
void mark_open_statements(void *) {
  for (int i = 0; i < if_stack_pointer; i++) gc_mark_tree(if_stack[i].if_stmt);
  for (switch_entry *s = switch_stack; s; s = s->next) {
    gc_mark_tree(s->switch_stmt);
    splay_tree_foreach(s->cases, mark_case_label, nullptr);
  }
}

// Serves only as an address to register. The callback ignores its argument and starts from the
// stacks, whose own addresses change as they grow.
int open_statements_anchor = 0;

void register_open_statement_roots() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  gc_register_root(&open_statements_anchor, 1, sizeof open_statements_anchor, mark_open_statements);
}

bool integral_type_code_p(tree_code code) {
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE || code == CHAR_TYPE;
}

// Stops at a conversion that changes the type, or whose operand is the error mark, so the type of
// the result is that of the argument.
tree strip_type_preserving_nops(tree t) {
  while ((t->code == NOP_EXPR || t->code == CONVERT_EXPR || t->code == NON_LVALUE_EXPR) &&
         tree_operand(t, 0) != error_mark_tree && tree_operand(t, 0)->type == t->type)
    t = tree_operand(t, 0);
  return t;
}

}  // namespace

// The parser's calls for one if come in this order: c_if_begin, c_if_condition, c_if_then_done,
// then for an else c_else_begin and c_if_else_done, and finally c_if_end. From the condition on,
// they work on the top entry of if_stack.
tree c_if_begin() { return build_stmt_node(IF_STMT, nullptr, nullptr, nullptr); }

void c_if_condition(tree condition, int compstmt_count, tree if_stmt) {
  register_open_statement_roots();
  tree_operand(if_stmt, 0) = condition;
  // The statements of the branches are chained behind the if as they are parsed, so it has to be
  // added before them.
  add_statement(if_stmt);
  if (if_stack_pointer == if_stack_space) {
    if_stack_space += 10;
    if_stack = static_cast<if_entry *>(xrealloc(if_stack, sizeof(if_entry) * size_t(if_stack_space)));
  }
  if_stack[if_stack_pointer++] = {compstmt_count, current_line, current_input_name, 0, if_stmt};
}

void c_if_then_done() {
  // Takes the statements chained behind the if since its condition and makes them operand 1, the
  // then branch. The else branch becomes operand 2 in the same way.
  if (if_stack_pointer) rechain_statements(if_stack[if_stack_pointer - 1].if_stmt, 1);
}

void c_else_begin() {
  if (!if_stack_pointer) return;
  // An else of an if that is not in braces makes the enclosing if
  // ambiguous, unless that one has an else too.
  if (warn_parentheses && if_stack_pointer > 1 &&
      if_stack[if_stack_pointer - 1].compstmt_count == if_stack[if_stack_pointer - 2].compstmt_count)
    if_stack[if_stack_pointer - 2].needs_warning = 1;
  // No if nested in this else can make it ambiguous.
  if_stack[if_stack_pointer - 1].needs_warning = 0;
  // An if that follows directly in the else would have the same count as this one, and its own
  // else would then look ambiguous. Lowering the count keeps an else if chain free of the warning.
  if_stack[if_stack_pointer - 1].compstmt_count--;
}

void c_if_else_done() {
  if (if_stack_pointer) rechain_statements(if_stack[if_stack_pointer - 1].if_stmt, 2);
}

void c_if_end() {
  if (!if_stack_pointer) return;
  // The array does not shrink, so the reference to the popped entry stays good for the rest of the
  // function.
  if_entry &entry = if_stack[--if_stack_pointer];
  if (entry.needs_warning)
    diag_warning_at_line(entry.file, entry.line, "suggest explicit braces to avoid ambiguous `else'");
  // An if has no value, so a statement expression that ends with one must not take its type from
  // an expression inside the branches.
  current_statement_tree()->last_expression_type = nullptr;
}

tree c_while_begin() { return build_stmt_node(WHILE_STMT, nullptr, nullptr); }

void c_while_condition(tree condition, tree while_stmt) { tree_operand(while_stmt, 0) = condition; }

// Switches.

namespace {

// Case labels by low value: `default' (null) first, then the constants.
int case_compare(splay_tree_key k1, splay_tree_key k2) {
  // Compares by value, so two separate nodes for 5 are the same key. A null key, the default
  // label, sorts below each constant.
  tree a = reinterpret_cast<tree>(k1), b = reinterpret_cast<tree>(k2);
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  return int_cst_compare(a, b);
}

// Null for a single value and for default, so it also tells whether a label is a range.
tree case_high(tree label) { return tree_operand(label, 1); }
tree case_label_decl(tree label) { return tree_operand(label, 2); }

// The statement that keeps the start of a switch reachable after an
// error.
void add_unlabelled_case(splay_tree cases, tree label) {
  // If the tree holds a label, the start of the switch is reachable already and no extra one is
  // needed.
  if (!cases->root) add_statement(build_stmt_node(CASE_LABEL, nullptr, nullptr, label));
}

}  // namespace

tree c_switch_begin(tree expression) {
  register_open_statement_roots();
  tree type = error_mark_tree;
  if (expression != error_mark_tree) {
    type = expression->type;
    if (!integral_type_code_p(type->code) && type->code != ERROR_MARK) {
      diag_error("switch quantity not an integer");
      // Parsing goes on with 0 as the switch value, so the labels in the body can still be
      // checked.
      expression = zero_cst;
    } else {
      tree main = type_main_variant(type);
      if (warn_traditional && !in_system_header &&
          (main == std_long_type || main == std_unsigned_long_type))
        diag_warning("`long' switch expression not converted to `int' in ISO C");
      expression = c_promote_operand(expression);
    }
  }
  auto *entry = static_cast<switch_entry *>(xmalloc(sizeof(switch_entry)));
  // The third operand keeps the type that the expression had before promotion; labels are
  // converted to the promoted type of operand 0.
  entry->switch_stmt = build_stmt_node(SWITCH_STMT, expression, nullptr, type);
  entry->cases = splay_tree_new(case_compare, nullptr, nullptr);
  entry->next = switch_stack;
  switch_stack = entry;
  return add_statement(entry->switch_stmt);
}

// Null stands for the default label, or for a label without an upper bound, and is passed through.
tree c_case_value(tree value) {
  if (!value) return value;
  value = strip_type_preserving_nops(value);
  if (value->code != INTEGER_CST && value != error_mark_tree) {
    diag_error("case label does not reduce to an integer constant");
    value = error_mark_tree;
  } else {
    value = c_promote_operand(value);
  }
  warn_constant_overflow(value);
  return value;
}

// Adds one label to a switch: converts its values to the type of the condition, looks for an
// overlap with earlier labels and adds the statement. low is null for default, and high is null
// unless the label is a range. error_mark_tree comes back only if the values or the condition are
// unusable; a duplicate still gives a label.
tree c_add_case(splay_tree cases, tree condition, tree low, tree high) {
  tree label = build_decl_node(LABEL_DECL, nullptr, nullptr);
  decl_context(label) = current_function_tree;

  if (!condition || condition == error_mark_tree) {
    add_unlabelled_case(cases, label);
    return error_mark_tree;
  }
  if ((low && low->type && low->type->code == POINTER_TYPE) ||
      (high && high->type && high->type->code == POINTER_TYPE))
    diag_error("pointers are not permitted as case values");
  if (high && pedantic_mode) diag_pedwarn("ISO C forbids range expressions in switch statements");

  tree type = condition->type;
  // The conversion comes before the search, so equality is judged in the type of the switch: for
  // an unsigned int condition, case -1 and case 4294967295 are the same label.
  if (low) low = convert_with_overflow_check(type, c_case_value(low));
  if (high) high = convert_with_overflow_check(type, c_case_value(high));
  if (low == error_mark_tree || high == error_mark_tree) {
    add_unlabelled_case(cases, label);
    return error_mark_tree;
  }

  // A range such as 5 ... 5 is treated as the single value 5 from here on.
  if (high && int_cst_equal_p(low, high)) high = nullptr;
  if (low && high && !int_cst_less_p(low, high)) diag_warning("empty range specified");

  // Finds a label with the same low value, or an earlier default when low is null.
  splay_tree_node node = splay_tree_lookup(cases, splay_tree_key(low));
  if (!node && (low || high)) {
    // Labels never overlap, so an overlap can only be with the label
    // just below (when it is a range) or, for a range, the one just
    // above.
    splay_tree_node below = splay_tree_predecessor(cases, splay_tree_key(low));
    splay_tree_node above = splay_tree_successor(cases, splay_tree_key(low));
    // With 1 ... 5 entered, a new 3 finds 1 below it, whose upper bound 5 reaches it. With 7
    // entered, a new 3 ... 9 finds 7 above it, which lies within its bound.
    if (below && case_high(reinterpret_cast<tree>(below->value)) &&
        int_cst_compare(case_high(reinterpret_cast<tree>(below->value)), low) >= 0)
      node = below;
    else if (above && high && int_cst_compare(reinterpret_cast<tree>(above->key), high) <= 0)
      node = above;
  }
  if (node) {
    // The message goes by the kind of the new label, while the place shown belongs to the earlier
    // one that it overlaps.
    tree earlier = case_label_decl(reinterpret_cast<tree>(node->value));
    if (high) {
      diag_error("duplicate (or overlapping) case value");
      diag_error_at_line(decl_file(earlier), decl_line(earlier), "this is the first entry overlapping that value");
    } else if (low) {
      diag_error("duplicate case value");
      diag_error_at_line(decl_file(earlier), decl_line(earlier), "previously used here");
    } else {
      diag_error("multiple default labels in one switch");
      diag_error_at_line(decl_file(earlier), decl_line(earlier), "this is the first default label");
    }
    add_unlabelled_case(cases, label);
  }

  tree case_label = add_statement(build_stmt_node(CASE_LABEL, low, high, label));
  // Only labels that overlap none are entered: the tests above rely on
  // the labels of the tree being apart.
  if (!node) splay_tree_insert(cases, splay_tree_key(low), splay_tree_value(case_label));
  return case_label;
}

// Gives null for an unusable label as well as for one outside a switch, so the caller has a single
// failure value to test.
tree c_case_label(tree low, tree high) {
  if (switch_stack) {
    tree label = c_add_case(switch_stack->cases, tree_operand(switch_stack->switch_stmt, 0), low, high);
    return label == error_mark_tree ? nullptr : label;
  }
  if (low)
    diag_error("case label not within a switch statement");
  else
    diag_error("`default' label not within a switch statement");
  return nullptr;
}

void c_switch_end() {
  switch_entry *entry = switch_stack;
  if (!entry) return;
  // The body was chained behind the switch statement as it was parsed; this moves it into operand
  // 1.
  rechain_statements(entry->switch_stmt, 1);
  switch_stack = entry->next;
  splay_tree_delete(entry->cases);
  std::free(entry);
}

// Asm statements.

tree c_basic_asm(tree string) {
  string = strip_same_mode_conversions(string);
  if (string->code == ADDR_EXPR) string = tree_operand(string, 0);
  if (string->code == STRING_CST) {
    if (string->chain) string = concatenate_strings(string);
    tree stmt = add_statement(build_stmt_node(ASM_STMT, nullptr, string, nullptr, nullptr, nullptr));
    // Tells an asm that is only a string from one with operand lists, since both are built as the
    // same kind of statement.
    stmt->lang_flag_0 = 1;
    return stmt;
  }
  diag_error("argument of `asm' is not a constant string");
  return nullptr;
}

tree c_asm_statement(tree qualifier, tree string, tree outputs, tree inputs, tree clobbers) {
  if (string->code == STRING_CST && string->chain) string = concatenate_strings(string);
  if (string->code != STRING_CST) {
    diag_error("asm template is not a string constant");
    return nullptr;
  }
  // volatile is the only qualifier with a meaning here; any other is dropped with a warning and
  // the asm is kept.
  if (qualifier && qualifier != reserved_word_identifiers[RID_VOLATILE]) {
    diag_warning("%s qualifier ignored on asm", identifier_text(qualifier));
    qualifier = nullptr;
  }
  for (tree t = outputs; t; t = t->chain) {
    // A cast that does not change the mode would keep an output from being an lvalue, so it is
    // removed before the test.
    list_value(t) = strip_same_mode_conversions(list_value(t));
    require_lvalue(list_value(t), "invalid lvalue in asm statement");
  }
  for (tree t = inputs; t; t = t->chain) {
    tree input = list_value(t);
    // Arrays and functions cannot be operands themselves and go in as pointers, as they do when
    // passed to a function.
    if (input->type && (input->type->code == ARRAY_TYPE || input->type->code == FUNCTION_TYPE))
      list_value(t) = decay_array_or_function(input);
  }
  return add_statement(build_stmt_node(ASM_STMT, qualifier, string, outputs, inputs, clobbers));
}

void expand_c_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int volatile_p,
                           const char *file, int line) {
  int count = chain_length(outputs);
  // At least one element is asked for, so that xmalloc is not called with size 0 when there are no
  // outputs.
  tree *written = static_cast<tree *>(xmalloc(sizeof(tree) * size_t(count ? count : 1)));
  int i = 0;
  // Remembers the outputs as written, because expand_asm_operands may put temporaries in their
  // place in the list.
  for (tree t = outputs; t; t = t->chain) written[i++] = list_value(t);
  expand_asm_operands(string, outputs, inputs, clobbers, volatile_p, file, line);
  // Outputs that expansion replaced by temporaries are stored into the
  // objects as written.
  i = 0;
  for (tree t = outputs; t; t = t->chain, i++) {
    if (list_value(t) != written[i]) {
      expand_expr(c_assign(written[i], NOP_EXPR, list_value(t)), nullptr, VOID, 0);
      release_level_temp_slots();
      // The list is part of the statement tree, so it gets its own operand back once the temporary
      // has been stored.
      list_value(t) = written[i];
      continue;
    }
    tree output = list_value(t);
    tree type = output->type;
    // Read-only objects, read-only types and record or union types with lang_flag_1 set are
    // reported. This comes after expansion and does not stop it.
    if (output->readonly_flag || (type && type->readonly_flag) ||
        (type && (type->code == RECORD_TYPE || type->code == UNION_TYPE) && type->lang_flag_1))
      warn_readonly_store(output, "modification by `asm'");
  }
  std::free(written);
  // Increments put off during the expansion are carried out before the next statement begins.
  flush_increment_queue();
}

// Expression statements.

tree c_expression_statement(tree expression) {
  tree type = expression->type;
  // C89 turns only an lvalue array into a pointer, while C99 does so for any array, hence the test
  // of flag_isoc99.
  if (type && ((type->code == ARRAY_TYPE && (flag_isoc99 || c_is_lvalue(expression))) ||
               type->code == FUNCTION_TYPE)) {
    expression = c_promote_operand(expression);
    type = expression->type;
  }
  if (warn_sequence_point) check_sequence_points(expression);
  // void has no size and yet is a proper type for a statement, and arrays that were not converted
  // above are let through as well.
  if (type && type != error_mark_tree && !type_size(type) && type->code != VOID_TYPE &&
      type->code != ARRAY_TYPE)
    diag_error("expression statement has incomplete type");
  // Remembered so that a statement expression can take the type of its last expression statement;
  // c_if_end clears it again.
  current_statement_tree()->last_expression_type = type;
  return add_statement(build_stmt_node(EXPR_STMT, expression));
}

// Strings.

tree concatenate_strings(tree strings) {
  // Bytes per wide character, 2 with the 16-bit wchar_t set up in c_common_nodes_and_builtins.
  const int wide_size = int(type_precision(c_wchar_type) / 8);
  tree value = strings;
  bool wide = false;
  int length;
  if (strings->chain) {
    // The 1 is for the closing null, and each string then adds its length without its own null:
    // "ab" "cd" gives 1 + 2 + 2 = 5. Narrow characters are counted here and wide ones, in bytes,
    // in wide_length.
    length = 1;
    int wide_length = 0;
    for (tree t = strings; t; t = t->chain) {
      if (t->type == c_wchar_array_type) {
        wide_length += string_length(t) - wide_size;
        wide = true;
      } else {
        length += string_length(t) - 1;
        if (c_artificial_string_p(t) && !in_system_header)
          diag_warning("concatenation of string literals with __FUNCTION__ is deprecated");
      }
    }
    // One wide string makes the whole result wide, so narrow characters and the closing null take
    // wide_size bytes each: L"a" "b" gives 2 * 2 + 2 = 6 bytes.
    if (wide) length = length * wide_size + wide_length;
    char *text = static_cast<char *>(xmalloc(size_t(length)));
    char *q = text;
    for (tree t = strings; t; t = t->chain) {
      bool this_wide = t->type == c_wchar_array_type;
      // Leaves out the null of each part, which would otherwise end the joined string early; a
      // single one is written at the end.
      int n = string_length(t) - (this_wide ? wide_size : 1);
      const char *p = string_pointer(t);
      if (this_wide == wide) {
        std::memcpy(q, p, size_t(n));
        q += n;
      } else {
        // A narrow string in a wide one: each character widened.
        for (int k = 0; k < n; k++) {
          *q++ = p[k];
          // The character is the lowest byte, so zero bytes follow it, as the little-endian target
          // stores a wide character.
          for (int j = 1; j < wide_size; j++) *q++ = 0;
        }
      }
    }
    for (int j = 0; j < (wide ? wide_size : 1); j++) *q++ = 0;
    value = make_string_cst(length, text);
    std::free(text);
  } else {
    // A single string keeps its node and its text; only the type and flags below are set on it.
    length = string_length(value);
    wide = value->type == c_wchar_array_type;
  }

  // Counts characters with the closing null, which the length limit leaves out. A C89 string of
  // 509 characters has count 510 and is not reported; one more character is.
  int count = wide ? length / wide_size : length;
  int limit = flag_isoc99 ? 4095 : 509;
  if (pedantic_mode && count - 1 > limit)
    diag_pedwarn("string length `%d' is greater than the length `%d' ISO C%d compilers are required to support",
                 count - 1, limit, flag_isoc99 ? 99 : 89);

  tree element = wide ? c_wchar_type : std_char_type;
  if (warn_write_strings && !flag_traditional && !flag_writable_strings)
    element = qualified_type_variant(element, TYPE_QUAL_CONST);
  // The domain ends at count - 1, so the array has room for the closing null: "ab" has count 3 and
  // indices 0 to 2.
  value->type = array_type_of(element, index_type_up_to(make_int_cst(uint32_t(count - 1), 0)));
  value->constant_flag = 1;
  value->readonly_flag = !flag_writable_strings;
  value->static_flag = 1;
  return value;
}

// The function-name variables.

tree (*make_function_name_decl_hook)(tree, int) = nullptr;
int (*extra_statement_code_hook)(int) = nullptr;

namespace {

// __func__, __FUNCTION__, __PRETTY_FUNCTION__.
tree function_name_decls[3];

// A null decl closes the table. function_name_row_of returns that closing row for a word that is
// none of the three, so callers have to test decl before they use the row.
struct function_name_row {
  tree *decl;
  int reserved_word;
  int pretty;
};

const function_name_row function_name_rows[] = {
    {&function_name_decls[0], RID_C99_FUNCTION_NAME, 0},
    {&function_name_decls[1], RID_FUNCTION_NAME, 0},
    {&function_name_decls[2], RID_PRETTY_FUNCTION_NAME, 1},
    {nullptr, 0, 0},
};

void register_function_name_roots() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  gc_register_tree_root(function_name_decls, 3);
}

int function_name_row_of(int reserved_word) {
  int i = 0;
  while (function_name_rows[i].decl && function_name_rows[i].reserved_word != reserved_word) i++;
  return i;
}

}  // namespace

// Puts the name variables of the enclosing function aside when another function begins. They are
// saved as a list of variable and row number, and the rows are cleared so that the new function
// makes its own.
void function_names_begin() {
  register_function_name_roots();
  tree saved = nullptr;
  for (int i = 0; function_name_rows[i].decl; i++) {
    if (tree decl = *function_name_rows[i].decl) {
      saved = tree_list_cons(decl, make_int_cst(uint32_t(i), 0), saved);
      *function_name_rows[i].decl = nullptr;
    }
  }
  // The entry pushed has a null value, which marks where the new function's part of the stack
  // starts. It is pushed even with no variables to save once the stack is in use, as
  // function_names_end would otherwise take the enclosing function's statements for this one's.
  if (saved || c_saved_function_name_decls)
    c_saved_function_name_decls = tree_list_cons(saved, nullptr, c_saved_function_name_decls);
}

// Undoes function_names_begin: places the statements kept for this function at its start, clears
// the three variables and brings back those of the enclosing function. The statements are the
// stack entries with a value, up to the marker with none.
void function_names_end() {
  tree body = nullptr;
  tree stack = c_saved_function_name_decls;
  // The statements kept for this function's variables, in the order in
  // which they were made.
  for (; stack && list_value(stack); stack = stack->chain) body = chain_append(list_value(stack), body);
  // The first statement of the saved tree stays in front as a placeholder. The kept declarations
  // and the rest of the function go behind it in one compound statement, so the variables are
  // declared before any use.
  if (body && current_function_tree && as_decl(current_function_tree)->saved_tree) {
    tree placeholder = as_decl(current_function_tree)->saved_tree;
    tree compound = build_stmt_node(COMPOUND_STMT, chain_append(body, placeholder->chain));
    // The compound statement opens no scope.
    compound->lang_flag_0 = 1;
    placeholder->chain = compound;
  }
  for (int i = 0; function_name_rows[i].decl; i++) *function_name_rows[i].decl = nullptr;
  // If the loop stopped at a marker, its purpose lists the variables to restore, each with the
  // number of its row; the marker is then popped.
  if (stack) {
    for (tree saved = list_purpose(stack); saved; saved = saved->chain)
      *function_name_rows[int_cst_low(list_value(saved))].decl = list_purpose(saved);
    stack = stack->chain;
  }
  c_saved_function_name_decls = stack;
}

// The two forms differ outside functions: the pretty one gives "top level" and the plain one an
// empty text.
const char *function_name_text(int pretty) {
  if (pretty) return current_function_tree ? decl_printable_name(current_function_tree, 2) : "top level";
  if (current_function_tree && decl_name(current_function_tree))
    return identifier_text(decl_name(current_function_tree));
  return "";
}

const char *function_name_text_for(int reserved_word) {
  int row = function_name_row_of(reserved_word);
  return function_name_text(function_name_rows[row].decl ? function_name_rows[row].pretty : 0);
}

// Makes the variable at its first use in a function and returns the same one afterwards. An
// unknown word, or a front end that has not installed the hook, gives error_mark_tree.
tree function_name_decl(int reserved_word, tree identifier) {
  register_function_name_roots();
  int row = function_name_row_of(reserved_word);
  if (!function_name_rows[row].decl || !make_function_name_decl_hook) return error_mark_tree;
  tree decl = *function_name_rows[row].decl;
  if (!decl) {
    c_statement_tree *statements = current_statement_tree();
    // Remembered so that the statements the hook adds behind it can be told apart and cut out
    // again.
    tree last = statements->last_statement;
    decl = make_function_name_decl_hook(identifier, function_name_rows[row].pretty);
    if (last && statements->last_statement != last) {
      // The declaration belongs at the start of the function: its
      // statements are put there when the function ends.
      tree made = last->chain;
      last->chain = nullptr;
      statements->last_statement = last;
      c_saved_function_name_decls = tree_list_cons(decl, made, c_saved_function_name_decls);
    }
    *function_name_rows[row].decl = decl;
  }
  // Row 0 is the C99 name, which the standard defines only inside functions; the other two are let
  // through without a message.
  if (row == 0 && !current_function_tree)
    diag_pedwarn_for_decl(decl, "`%s' is not defined outside of function scope");
  return decl;
}

// The statement tree walker.

tree walk_statement_tree(tree *stmt, statement_walk_fn callback, void *data) {
  // The callback gets the address of the link that holds the statement, so it can replace the
  // statement. A non-null result ends the walk and is returned, and clearing walk_subtrees leaves
  // out the operands of that statement.
  for (; *stmt && is_statement_tree_code((*stmt)->code); stmt = &(*stmt)->chain) {
    int walk_subtrees = 1;
    if (tree result = callback(stmt, &walk_subtrees, data)) return result;
    // The callback may have removed the statement or put something else there, so the link is
    // tested again before its operands are read.
    if (!*stmt || !is_statement_tree_code((*stmt)->code)) return nullptr;
    if (walk_subtrees) {
      int n = tree_code_length[(*stmt)->code];
      // Operands that are no statements end the inner call at once through the loop's own test, so
      // expressions are not entered.
      for (int i = 0; i < n; i++)
        if (tree result = walk_statement_tree(&tree_operand(*stmt, i), callback, data)) return result;
    }
  }
  return nullptr;
}

// Drops ifs and switches left open, for instance by a run that ended early, and frees what their
// stacks own, so that the next run starts with empty ones.
void reset_statement_checks() {
  std::free(if_stack);
  if_stack = nullptr;
  if_stack_space = if_stack_pointer = 0;
  while (switch_stack) {
    switch_entry *next = switch_stack->next;
    splay_tree_delete(switch_stack->cases);
    std::free(switch_stack);
    switch_stack = next;
  }
  for (tree &decl : function_name_decls) decl = nullptr;
}
