# The parser-table skeleton.                                -*- Autoconf -*-
# The skeleton of our parser generator: bison computes the LALR(1)
# automaton of a grammar, and this skeleton writes only its tables and a
# function holding the semantic actions.  The engine that drives the
# tables is hand-written (c-family/c-parse.cc); it sees the tables through
# the declarations of c-family/c-parse.h.
#
# What the output defines, with PREFIX the value of %define api.prefix:
#   const int PREFIX_final_state, PREFIX_last, PREFIX_token_count,
#     PREFIX_nonterminal_count, PREFIX_rule_count, PREFIX_state_count,
#     PREFIX_max_token, PREFIX_pact_ninf, PREFIX_table_ninf;
#   const int16_t PREFIX_translate[], PREFIX_pact[], PREFIX_defact[],
#     PREFIX_pgoto[], PREFIX_defgoto[], PREFIX_table[], PREFIX_check[],
#     PREFIX_stos[], PREFIX_r1[], PREFIX_r2[], PREFIX_rline[],
#     PREFIX_prhs[], PREFIX_rhs[];
#   const int16_t PREFIX_action_rules[]: the rules that have an action,
#     in increasing order, then -1;
#   const char *const PREFIX_tname[];
#   const PREFIX_action *const PREFIX_actions: by rule, the function
#     (int (VALUE *yyvsp, VALUE &yyval), the type PREFIX_action that the
#     parser's header declares) holding the rule's action, or null for a
#     rule without one;
#   int PREFIX_reduce (int rule, VALUE *yyvsp, VALUE &yyval).
# The action functions and the reduce function return 0, or 1 when an
# action asked for error recovery (YYERROR).  yyvsp points at the value
# of the rule's last symbol; yyval holds, on entry, the value of the
# first one.  Each action is a function of its own, so that a short one
# costs its caller little more than the call.

m4_include(b4_skeletonsdir/[c.m4])

# $$ and $N.
m4_define([b4_lhs_value],
[b4_symbol_value(yyval, [$1], [$2])])
m4_define([b4_rhs_value],
[b4_symbol_value([yyvsp@{b4_subtract([$2], [$1])@}], [$3], [$4])])

# No locations.
m4_define([b4_lhs_location], [m4_fatal([locations are not supported])])
m4_define([b4_rhs_location], [m4_fatal([locations are not supported])])

# An array of 16-bit table entries.
m4_define([b4_table16],
[const int16_t b4_prefix[_$1[]] =
{
  $2
};
])

b4_output_begin([b4_parser_file_name])[
// Generated from ]b4_file_name[ by bison with tools/parser-tables.m4.
// Do not edit.

]b4_percent_code_get([[top]])[
]b4_user_pre_prologue[
]b4_user_post_prologue[
]b4_percent_code_get[

const int ]b4_prefix[_final_state = ]b4_final_state_number[;
const int ]b4_prefix[_last = ]b4_last[;
const int ]b4_prefix[_token_count = ]b4_tokens_number[;
const int ]b4_prefix[_nonterminal_count = ]b4_nterms_number[;
const int ]b4_prefix[_rule_count = ]b4_rules_number[;
const int ]b4_prefix[_state_count = ]b4_states_number[;
const int ]b4_prefix[_max_token = ]b4_code_max[;
const int ]b4_prefix[_pact_ninf = ]b4_pact_ninf[;
const int ]b4_prefix[_table_ninf = ]b4_table_ninf[;

]b4_table16([translate], [b4_translate])[
]b4_table16([pact], [b4_pact])[
]b4_table16([defact], [b4_defact])[
]b4_table16([pgoto], [b4_pgoto])[
]b4_table16([defgoto], [b4_defgoto])[
]b4_table16([table], [b4_table])[
]b4_table16([check], [b4_check])[
]b4_table16([stos], [b4_stos])[
]b4_table16([r1], [b4_r1])[
]b4_table16([r2], [b4_r2])[
]b4_table16([rline], [b4_rline])[
]b4_table16([prhs], [b4_prhs])[
]b4_table16([rhs], [b4_rhs])[
// The rules whose actions the reduce function holds (its cases).
const int16_t ]b4_prefix[_action_rules[] =
{
  ]m4_pushdef([b4_case], [$1,])b4_actions[]m4_popdef([b4_case])[ -1
};
#define YY_NULLPTR nullptr
const char *const ]b4_prefix[_tname[] =
{
  ]b4_tname[
};

#define YYERROR return 1

namespace {
]m4_pushdef([b4_case],
[int action_$1(@{@{maybe_unused@}@} b4_percent_define_get([[api.value.type]]) *yyvsp, @{@{maybe_unused@}@} b4_percent_define_get([[api.value.type]]) &yyval)
{m4_ifval([$3], [ b4_comment([$3])])
$2
b4_syncline([@oline@], [@ofile@])dnl
  return 0;
}

])b4_user_actions[]m4_popdef([b4_case])[
struct action_row
{
  int rule;
  int (*action)(]b4_percent_define_get([[api.value.type]])[ *, ]b4_percent_define_get([[api.value.type]])[ &);
};

constexpr action_row action_rows[] =
{
  ]m4_pushdef([b4_case], [{$1, action_$1},])b4_actions[]m4_popdef([b4_case])[
};

struct action_table
{
  int (*action@{]b4_rules_number[ + 1@})(]b4_percent_define_get([[api.value.type]])[ *, ]b4_percent_define_get([[api.value.type]])[ &);
};

constexpr action_table make_action_table()
{
  action_table table{};
  for (const action_row &row : action_rows)
    table.action[row.rule] = row.action;
  return table;
}

constexpr action_table action_functions = make_action_table();
}

const ]b4_prefix[_action *const ]b4_prefix[_actions = action_functions.action;

int ]b4_prefix[_reduce(int yyn, ]b4_percent_define_get([[api.value.type]])[ *yyvsp, ]b4_percent_define_get([[api.value.type]])[ &yyval)
{
  if (yyn < 0 || yyn > ]b4_rules_number[ || !action_functions.action[yyn])
    return 0;
  return action_functions.action[yyn](yyvsp, yyval);
}

#undef YYERROR
]b4_epilogue[
]b4_output_end
