// C statement trees: the builders the parser calls, and expand_stmt,
// which walks a finished body and drives the statement expanders.
#include "c-family/c-semantics.h"

#include <cstdarg>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "expand/stmt.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tree/fold-const.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// The state that the builders and the expander share: last_statement is the tail that
// add_statement links onto, last_file detects a change of source file, and full_expression is set
// for the statement being expanded and restored after it.
c_statement_tree statement_tree = {};
// Innermost open scope first. The call of add_scope_statement that stores an end statement also
// pops the entry, so from then on the entry it returns is the way to reach that pair.
tree scope_statement_stack = nullptr;
bool roots_registered = false;

void mark_statement_tree(void *) { mark_statement_list_roots(&statement_tree); }

// Called by the builders, so the roots exist before the first node hangs from them; otherwise a
// collection could free statements that just these variables reach. The flag is left alone by
// reset_statement_trees, since a root stays registered by its address.
void register_roots() {
  if (roots_registered) return;
  roots_registered = true;
  gc_register_root(&statement_tree, 1, sizeof statement_tree, mark_statement_tree);
  gc_register_tree_root(&scope_statement_stack, 1);
}

}  // namespace

void (*lang_expand_decl_stmt)(tree) = nullptr;

c_statement_tree *current_statement_tree() { return &statement_tree; }
tree *current_scope_statement_stack() { return &scope_statement_stack; }

// The number of variadic arguments read is tree_code_length[code], so a caller must pass that many
// trees: one for EXPR_STMT, none for BREAK_STMT. Passing fewer reads arguments that are not there.
tree build_stmt_node(int code, ...) {
  register_roots();
  tree stmt = make_node(tree_code(code));
  // The source line travels in this field until expand_stmt puts it back into current_line.
  exp_extra(stmt) = uint32_t(current_line);
  va_list args;
  va_start(args, code);
  for (int i = 0; i < tree_code_length[code]; i++) tree_operand(stmt, i) = va_arg(args, tree);
  va_end(args);
  return stmt;
}

// Plants a dummy expression statement in the slot, so that the first real statement has a
// predecessor to be chained to. finish_statement_tree drops the dummy again, so the two calls
// belong together.
void begin_statement_tree(tree *slot) {
  register_roots();
  *slot = build_stmt_node(EXPR_STMT, c_void_zero);
  statement_tree.last_statement = *slot;
  statement_tree.last_expression_type = nullptr;
  statement_tree.last_file = current_input_name;
}

tree add_statement(tree stmt) {
  register_roots();
  const char *file = current_input_name;
  // Pointers are compared first and the text only when they differ. last_file is updated before
  // the recursive call below, so the nested call finds the same file and adds nothing further: a
  // change from a.c to a.h gives one FILE_STMT ahead of the statement.
  if (file != statement_tree.last_file) {
    const char *last = statement_tree.last_file;
    statement_tree.last_file = file;
    if (last && file && std::strcmp(last, file) != 0)
      add_statement(build_stmt_node(FILE_STMT, identifier_from_string(file)));
  }
  // Without a tail, as after finish_statement_tree, the statement is linked to nothing and simply
  // becomes the new tail.
  if (statement_tree.last_statement) statement_tree.last_statement->chain = stmt;
  statement_tree.last_statement = stmt;
  // expand_stmt copies this flag into full_expression; a caller that wants it set must do so after
  // the statement is added.
  stmt->lang_flag_1 = 0;
  // The size measure of tree-level inlining.
  if (current_function_tree && current_function_tree->code == FUNCTION_DECL)
    as_decl(current_function_tree)->stmt_count++;
  return stmt;
}

void add_decl_statement(tree decl) { add_statement(build_stmt_node(DECL_STMT, decl)); }

// The block operand starts out null, and expand_scope_statement then opens or closes the scope
// without a block. An end with no open scope is still added to the chain, but null is returned.
tree add_scope_statement(int begin, int partial) {
  tree stmt = build_stmt_node(SCOPE_STMT, nullptr);
  stmt->lang_flag_0 = begin ? 1 : 0;
  stmt->lang_flag_4 = partial ? 1 : 0;
  add_statement(stmt);
  tree top;
  if (begin) {
    scope_statement_stack = tree_list_cons(stmt, nullptr, scope_statement_stack);
    top = scope_statement_stack;
  } else {
    top = scope_statement_stack;
    if (top) {
      list_value(top) = stmt;
      scope_statement_stack = top->chain;
    }
  }
  return top;
}

// Skips the dummy of begin_statement_tree. The flag set on the first real statement tells
// expand_stmt to keep the current line for it rather than load the recorded one.
void finish_statement_tree(tree *slot) {
  *slot = (*slot)->chain;
  statement_tree.last_statement = nullptr;
  if (current_function_tree && *slot) {
    current_line = int(exp_extra(*slot));
    (*slot)->lang_flag_2 = 1;
  }
}

// ---------------------------------------------------------------------
// Expansion of a statement chain.

namespace {

void line_note() { emit_line_note(current_input_name, current_line); }

// A line note, and the last expression statement forgotten.
void line_note_and_forget() {
  line_note();
  forget_last_expression();
}

// A condition whose declarations come first: they are expanded and the
// condition is returned.
tree expand_condition(tree condition) {
  if (condition && condition->code == TREE_LIST) {
    expand_stmt(list_purpose(condition));
    return list_value(condition);
  }
  return condition;
}

// A null expression, as in an empty statement, gives not even a line note; an erroneous one gives
// the note but no code.
void expand_expression_statement_of(tree expression, int want_value, int maybe_last) {
  if (!expression) return;
  line_note();
  if (expression != error_mark_tree) expand_expression_statement(expression, want_value, maybe_last);
}

// The size expressions of a variably modified type that belong to the
// function being expanded are computed now, where the typedef or variable
// of that type is declared: a later use of the type reads the values
// they had here.  Sizes of an enclosing function's types were computed
// there, and are reached through the static chain.
void expand_variable_sizes_of_type(tree type) {
  // Follows the target or element types through arrays, pointers, references and functions, and
  // ends at the first other type. For int (*p)[n] it passes the pointer, computes the sizes of the
  // array and stops at int.
  for (; type && type != error_mark_tree; type = type->type) {
    int code = type->code;
    if (code == ARRAY_TYPE) {
      tree domain = type_domain(type);
      tree sizes[] = {domain ? type_max_value(domain) : nullptr, type_size(type), type_size_unit(type)};
      for (tree size : sizes) {
        if (!size || size->constant_flag) continue;
        size = skip_simple_arithmetic(size);
        // What remains after the arithmetic is stripped must be a SAVE_EXPR without RTL, that is,
        // not computed yet, and owned by the current function.
        if (size->code != SAVE_EXPR || save_expr_rtl(size) || tree_operand(size, 1) != current_function_tree)
          continue;
        // The value is not wanted here, just kept by the SAVE_EXPR. Flushing the queue makes an
        // increment inside the size, as in int a[n++], happen at the declaration.
        expand_expr(size, const_int_0, VOID, MODIFIER_NORMAL);
        flush_increment_queue();
      }
    } else if (code != POINTER_TYPE && code != REFERENCE_TYPE && code != FUNCTION_TYPE) {
      return;
    }
  }
}

void expand_decl_statement(tree stmt) {
  tree decl = tree_operand(stmt, 0);
  line_note();
  if (decl->code == TYPE_DECL) {
    expand_variable_sizes_of_type(decl->type);
  } else if (decl->code == VAR_DECL && !decl->static_flag && !as_decl(decl)->external_flag) {
    expand_variable_sizes_of_type(decl->type);
    // A variable that already has RTL gets no second place; its initialiser is still expanded, and
    // that comes last because it stores into the place.
    if (!decl_rtl(decl)) {
      // A register variable bound to a hard register by its asm name.
      if (as_decl(decl)->lang_flag_4)
        output_top_level_decl(decl, identifier_text(decl_assembler_name(decl)), 0, 0);
      else
        expand_decl(decl);
    }
    expand_decl_initializer(decl);
  } else if (decl->code == VAR_DECL && decl->static_flag) {
    // The body can reach a static variable that was already written out; emitting it again would
    // define it twice.
    if (decl->asm_written_flag) return;
    const char *asm_name = nullptr;
    if (decl_assembler_name(decl) && decl_assembler_name(decl) != decl_name(decl) && !decl_rtl(decl))
      asm_name = identifier_text(decl_assembler_name(decl));
    output_top_level_decl(decl, asm_name, 0, 0);
  } else if (decl->code == LABEL_DECL && c_label_declared_local(decl)) {
    register_nonlocal_label(decl);
  } else if (lang_expand_decl_stmt) {
    lang_expand_decl_stmt(stmt);
  }
}

// Operands: 0 initialisation, 1 condition, 2 increment, 3 body. The continue label is separate
// from the loop start and is placed after the body, so that continue still runs the increment.
void expand_for_statement(tree stmt) {
  if (stmt->lang_flag_0) line_note_and_forget();
  expand_stmt(tree_operand(stmt, 0));
  emit_nop_after_label();
  line_note();
  begin_loop_with_separate_continue(1);
  line_note_and_forget();
  tree condition = expand_condition(tree_operand(stmt, 1));
  const char *saved_file = current_input_name;
  int saved_line = current_line;
  line_note();
  if (condition) exit_loop_unless_top_cond(nullptr, condition);
  line_note_and_forget();
  expand_stmt(tree_operand(stmt, 3));
  current_input_name = saved_file;
  current_line = saved_line;
  line_note();
  place_loop_continue_label();
  if (tree increment = tree_operand(stmt, 2)) expand_expression_statement_of(increment, 0, 1);
  expand_end_loop();
}

void expand_while_statement(tree stmt) {
  emit_nop_after_label();
  line_note();
  // No separate continue label is needed: the condition is tested at the top, which is where
  // continue has to go.
  begin_loop(1);
  line_note_and_forget();
  tree condition = expand_condition(tree_operand(stmt, 0));
  line_note();
  exit_loop_unless_top_cond(nullptr, condition);
  line_note_and_forget();
  expand_stmt(tree_operand(stmt, 1));
  expand_end_loop();
}

void expand_do_statement(tree stmt) {
  tree condition = tree_operand(stmt, 0);
  // do { ... } while (0) runs once, so no test or jump back is made. The null loop still brackets
  // the body, so break and continue inside it have a construct around them.
  if (condition && condition->code == INTEGER_CST && integer_zero_cst_p(condition)) {
    begin_null_loop();
    expand_stmt(tree_operand(stmt, 1));
    end_null_loop();
    return;
  }
  emit_nop_after_label();
  line_note();
  begin_loop_with_separate_continue(1);
  expand_stmt(tree_operand(stmt, 1));
  // In a do loop continue must still evaluate the condition, so its label stands between the body
  // and the test.
  place_loop_continue_label();
  condition = expand_condition(condition);
  line_note();
  exit_loop_unless(nullptr, condition);
  expand_end_loop();
}

void expand_if_statement(tree stmt) {
  line_note_and_forget();
  tree condition = expand_condition(tree_operand(stmt, 0));
  line_note();
  begin_conditional(condition, 0);
  if (tree then_clause = tree_operand(stmt, 1)) expand_stmt(then_clause);
  if (tree else_clause = tree_operand(stmt, 2)) {
    begin_else_arm();
    expand_stmt(else_clause);
  }
  end_conditional();
}

void expand_switch_statement(tree stmt) {
  line_note_and_forget();
  tree condition = expand_condition(tree_operand(stmt, 0));
  // A zero stands in for a faulty condition, so that the body is still expanded and its case
  // labels have a switch to belong to.
  if (condition == error_mark_tree) condition = zero_cst;
  line_note();
  begin_switch_statement(1, condition, tree_operand(stmt, 2), "switch statement");
  expand_stmt(tree_operand(stmt, 1));
  expand_end_case_type(condition, tree_operand(stmt, 2));
}

void expand_asm_statement(tree stmt) {
  tree qualifier = tree_operand(stmt, 0);
  if (qualifier && qualifier != reserved_word_identifiers[RID_VOLATILE]) {
    diag_warning("%s qualifier ignored on asm", identifier_text(qualifier));
    qualifier = nullptr;
  }
  line_note();
  if (stmt->lang_flag_0) {
    expand_basic_asm(tree_operand(stmt, 1));
    forget_last_expression();
    return;
  }
  expand_c_asm_operands(tree_operand(stmt, 1), tree_operand(stmt, 2), tree_operand(stmt, 3), tree_operand(stmt, 4),
                        qualifier != nullptr, current_input_name, current_line);
}

void expand_scope_statement(tree stmt) {
  tree block = tree_operand(stmt, 0);
  bool begin = stmt->lang_flag_0;
  if (!stmt->lang_flag_3) {
    if (begin)
      expand_start_bindings_and_block(block ? 0 : BINDINGS_NO_NOTE, block);
    else
      close_binding_contour(nullptr, block != nullptr, 0);
  } else if (block) {
    rtx note = emit_note(nullptr, begin ? NOTE_INSN_BLOCK_BEG : NOTE_INSN_BLOCK_END);
    note_block(note) = block;
  }
  // What follows is for the end of a scope that has a block: by then the body has been expanded
  // and addressable_flag shows whether a nested function's address was taken.
  if (!block || begin) return;
  // Nested functions of the scope whose address was taken are written
  // out of line now.
  for (tree fn = as_block(block)->vars; fn; fn = fn->chain)
    if (fn->code == FUNCTION_DECL && decl_context(fn) == current_function_tree && fn->addressable_flag &&
        !fn->asm_written_flag) {
      // The enclosing function is only half expanded, so its state is put aside while the nested
      // function is compiled and brought back after.
      push_current_function_context();
      compile_deferred_inline_function(fn);
      pop_outer_function_context();
    }
}

void expand_case_label(tree stmt) {
  static bool hint_given;
  // A cleanup pending here belongs to an object declared earlier in the switch body, whose
  // declaration the jump to this label would pass over.
  if (tree cleanups = innermost_block_cleanups()) {
    diag_warning_for_decl(list_purpose(cleanups), "destructor needed for `%s'");
    diag_warning("where case label appears here");
    if (!hint_given) {
      hint_given = true;
      diag_warning("(enclose actions of previous case statements requiring destructors in their own scope.)");
    }
  }
  tree duplicate = nullptr;
  insert_case_label_node(tree_operand(stmt, 0), tree_operand(stmt, 1), tree_operand(stmt, 2), &duplicate);
}

// Whether the statement after `stmt` is the last, closing scope.
bool last_before_closing_scope(tree stmt) {
  // In ({ f(); x; }) the statement x is followed by nothing but the closing scope, and so may be
  // the value of the whole; the answer is passed on as maybe_last.
  tree next = stmt->chain;
  return !next || (next->code == SCOPE_STMT && !next->chain);
}

}  // namespace

// Walks the chain and calls itself through the expanders for nested bodies. Those nested calls set
// full_expression for their own statements, hence the save and restore round each one.
void expand_stmt(tree t) {
  // Nothing is expanded outside a function record.
  if (!current_function) return;
  while (t && t != error_mark_tree) {
    if (!t->lang_flag_2) current_line = int(exp_extra(t));
    int saved_full_expression = statement_tree.full_expression;
    statement_tree.full_expression = t->lang_flag_1;

    switch (t->code) {
      case FILE_STMT:
        current_input_name = identifier_text(tree_operand(t, 0));
        break;
      case RETURN_STMT:
        line_note();
        if (!tree_operand(t, 0)) {
          expand_return_without_value();
        } else {
          begin_target_temps_scope();
          expand_return(tree_operand(t, 0));
          end_target_temps_scope();
        }
        break;
      case EXPR_STMT:
        expand_expression_statement_of(tree_operand(t, 0), t->addressable_flag, last_before_closing_scope(t));
        break;
      case DECL_STMT:
        expand_decl_statement(t);
        break;
      case FOR_STMT:
        expand_for_statement(t);
        break;
      case WHILE_STMT:
        expand_while_statement(t);
        break;
      case DO_STMT:
        expand_do_statement(t);
        break;
      case IF_STMT:
        expand_if_statement(t);
        break;
      case COMPOUND_STMT:
        expand_stmt(tree_operand(t, 0));
        break;
      case BREAK_STMT:
        line_note();
        if (!exit_innermost_construct()) diag_error("break statement not within loop or switch");
        break;
      case CONTINUE_STMT:
        line_note();
        if (!jump_to_loop_continue(nullptr)) diag_error("continue statement not within a loop");
        break;
      case SWITCH_STMT:
        expand_switch_statement(t);
        break;
      case CASE_LABEL:
        expand_case_label(t);
        break;
      case LABEL_STMT:
        emit_label_for_decl(tree_operand(t, 0));
        break;
      case GOTO_STMT: {
        tree destination = tree_operand(t, 0);
        // An identifier here was never resolved to a label declaration, which is a failure of the
        // compiler itself and not of the program.
        if (destination->code == IDENTIFIER_NODE) report_internal_abort("c-semantics.c", 331, "genrtl_goto_stmt");
        if (destination->code == LABEL_DECL) {
          destination->used_flag = 1;
          line_note();
          label_rtx(destination);
          expand_goto_to_label(destination);
        } else {
          line_note();
          expand_computed_jump(destination);
        }
        break;
      }
      case ASM_STMT:
        expand_asm_statement(t);
        break;
      case SCOPE_STMT:
        expand_scope_statement(t);
        break;
      case CLEANUP_STMT: {
        tree decl = tree_operand(t, 0);
        // A declaration without a size or with a faulty type gets no cleanup, since it has no
        // proper object; a cleanup with no declaration at all is still registered.
        if (!decl || (decl_size(decl) && decl->type != error_mark_tree))
          expand_decl_cleanup_with_eh_only(decl, tree_operand(t, 1), t->static_flag);
        break;
      }
      default:
        report_internal_abort("c-semantics.c", 764, "expand_stmt");
    }
    statement_tree.full_expression = saved_full_expression;
    t = t->chain;
  }
}

tree build_break_statement() { return build_stmt_node(BREAK_STMT); }
tree build_continue_statement() { return build_stmt_node(CONTINUE_STMT); }

// For if (c) a; the IF_STMT is added first and a after it: this moves a into operand 1 and makes
// the IF_STMT the tail again, so the next statement follows the whole if. Call it while what
// follows stmt still belongs to it; if nothing does, the operand becomes null.
void rechain_statements(tree stmt, int operand) {
  tree_operand(stmt, operand) = stmt->chain;
  stmt->chain = nullptr;
  statement_tree.last_statement = stmt;
}

void reset_statement_trees() {
  statement_tree = {};
  scope_statement_stack = nullptr;
}
