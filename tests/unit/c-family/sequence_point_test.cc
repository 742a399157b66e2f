// Sequence-point warnings on expressions built by hand.
#include <gtest/gtest.h>

#include <string>

#include "c-family/c-common.h"
#include "diagnostics_capture.h"
#include "front_end.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

tree variable(const char *name, tree type = std_int_type) {
  tree d = build_decl_node(VAR_DECL, identifier_from_string(name), type);
  d->static_flag = 1;
  return d;
}

tree one() {
  tree c = make_int_cst(1, 0);
  c->type = std_int_type;
  return c;
}

// These helpers build raw nodes and do no checking or conversion, so each must set a fitting type
// itself.
tree post_increment(tree x) { return build(POSTINCREMENT_EXPR, x->type, x, one()); }
tree assign(tree to, tree value) { return build(MODIFY_EXPR, to->type, to, value); }
tree plus(tree a, tree b) { return build(PLUS_EXPR, std_int_type, a, b); }
tree comma(tree a, tree b) { return build(COMPOUND_EXPR, b->type, a, b); }
tree element(tree array, tree index) { return build(ARRAY_REF, std_int_type, array, index); }

// The callee operand is the function's address, and the arguments form a chained list, a before b.
tree call(tree function, tree a, tree b) {
  tree address = build_unary_expr(ADDR_EXPR, pointer_type_to(function->type), function);
  return build(CALL_EXPR, std_int_type, address, tree_list_cons(nullptr, a, make_tree_list(nullptr, b)), nullptr);
}

TEST(SequencePoints, Warnings) {
  // -Wall is needed because it turns on warn_sequence_point.
  in_front_end({"-Wall"}, [] {
    tree i = variable("i"), j = variable("j");
    tree a = variable("a", array_type_of(std_int_type, nullptr));
    tree f = build_decl_node(FUNCTION_DECL, identifier_from_string("f"),
                             function_type_returning(std_int_type, nullptr));
    tree c = variable("c");
    const std::string undefined = "t.c:1: warning: operation on `i' may be undefined\n";
    // Two writes of i, or a write and an unrelated read, warn unless a sequence point lies between
    // them. In i = i + 1 the read only computes the stored value, so it is fine. A comma orders
    // just its own operands: (i++, i) + 1 is quiet, but (i++, j) + i is not. Only one arm of ?:
    // runs, && orders its sides, and call arguments are unordered among themselves yet complete
    // before the call returns.
    struct row {
      tree expression;
      std::string expected;
    } rows[] = {
        {assign(i, post_increment(i)), undefined},
        {assign(i, plus(i, one())), ""},
        {assign(i, i), ""},
        {assign(element(a, i), post_increment(i)), undefined},
        {assign(element(a, post_increment(i)), one()), ""},
        {plus(comma(post_increment(i), i), one()), ""},
        {plus(comma(post_increment(i), j), i), undefined},
        {build(COND_EXPR, std_int_type, c, post_increment(i), post_increment(i)), ""},
        {plus(post_increment(i), post_increment(i)), undefined},
        {call(f, post_increment(i), i), undefined},
        {comma(call(f, post_increment(i), j), i), ""},
        {build(TRUTH_ANDIF_EXPR, std_int_type, post_increment(i), i), ""},
        {assign(j, post_increment(i)), ""},
    };
    // The whole captured text is compared, so i++ + i++ must give exactly one warning, not one for
    // each write.
    for (const row &r : rows)
      EXPECT_EQ(captured_diagnostics([&] { check_sequence_points(r.expression); }), r.expected)
          << tree_code_name[r.expression->code];

    // A saved expression is scanned once and stands for itself where it
    // is used again.
    tree saved = build_save_expr(post_increment(i));
    // The checks below mean nothing if the increment came back unwrapped.
    ASSERT_EQ(saved->code, SAVE_EXPR);
    // Scanned twice, this would look like i++ + i++ and warn.
    EXPECT_EQ(captured_diagnostics([&] { check_sequence_points(plus(saved, saved)); }), "");
    // Saving does not hide the side effect: the increment inside still conflicts with the plain
    // read of i beside it.
    EXPECT_EQ(captured_diagnostics([&] { check_sequence_points(plus(saved, i)); }), undefined);
  });
}

}  // namespace
