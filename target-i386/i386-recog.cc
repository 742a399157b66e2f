// The matching engine of the recognisers (i386-recog.h): it walks a shape
// and the rtx together, testing codes, modes, vector lengths and integer
// slots, calling the predicates at the operands and storing them, and
// comparing duplicates with what was stored.  It allocates nothing and
// keeps no state between calls.  The lists try each candidate through its
// generated function, which makes the same tests and stores as walking
// its nodes (the peephole matcher walks them for the insns after the
// first of a rule, and the tests walk them).
#include "target-i386/i386-recog.h"

#include "rtl/recog.h"
#include "target-i386/insn-conditions.h"

bool match_shape(const shape_node *nodes, int node, rtx x) {
  const shape_node &n = nodes[node];
  if (!x) return false;
  machine_mode mode = n.mode == shape_any_mode ? VOID : machine_mode(n.mode);
  switch (n.kind) {
    case SHAPE_OPERAND:
      if (n.predicate && !n.predicate(x, mode)) return false;
      recog_operands.operand[n.opno] = x;
      return true;
    case SHAPE_DUP:
      return rtx_equal_p(x, recog_operands.operand[n.opno]) != 0;
    case SHAPE_OPERATOR: {
      if (!n.predicate(x, mode)) return false;
      recog_operands.operand[n.opno] = x;
      // The operator's operands are the expression slots of its code.
      const char *format = rtx_format(code_of(x));
      if (rtx_length(code_of(x)) != n.kid_count) return false;
      int kid = node + 1;
      for (int i = 0; i < n.kid_count; i++) {
        if (format[i] != 'e' || !match_shape(nodes, kid, rtx_op(x, i))) return false;
        kid = nodes[kid].next;
      }
      return true;
    }
    case SHAPE_RTX: {
      if (code_of(x) != n.code) return false;
      if (n.mode != shape_any_mode && mode_of(x) != n.mode) return false;
      const char *format = rtx_format(code_of(x));
      int kid = node + 1;
      for (int i = 0; i < n.kid_count; i++) {
        const shape_node &k = nodes[kid];
        switch (k.kind) {
          case SHAPE_SKIP:
            break;
          case SHAPE_INT:
            if ((format[i] == 'w' ? rtx_wint(x, i) : rtx_int(x, i)) != k.value) return false;
            break;
          case SHAPE_VECTOR: {
            rtvec v = rtx_vec(x, i);
            int length = v ? rtvec_len(v) : 0;
            if (length != k.kid_count) return false;
            int element = kid + 1;
            for (int e = 0; e < length; e++) {
              if (!match_shape(nodes, element, rtvec_elt(v, e))) return false;
              element = nodes[element].next;
            }
            break;
          }
          default:
            if (!match_shape(nodes, kid, rtx_op(x, i))) return false;
            break;
        }
        kid = k.next;
      }
      return true;
    }
    case SHAPE_VECTOR:
    case SHAPE_INT:
    case SHAPE_SKIP:
      break;
  }
  return false;
}

int match_candidate_list(const recog_matcher &matcher, const uint16_t *list, int count, rtx pattern, rtx insn,
                         int *counter) {
  for (int i = 0; i < count; i++) {
    const recog_candidate &c = matcher.candidates[list[i]];
    if (c.missing_clobbers && !counter) continue;
    if (c.guard >= 0 && !insn_conditions[c.guard](insn, pattern)) continue;
    // The shape would store the destination as the operand the condition
    // wants in other modes.
    if (c.dest_modes && (code_of(pattern) != SET || !set_dest(pattern) ||
                         !((c.dest_modes >> mode_of(set_dest(pattern))) & 1)))
      continue;
    if (!c.match(pattern)) continue;
    if (c.condition >= 0 && c.condition != c.guard && !insn_conditions[c.condition](insn, pattern)) continue;
    if (c.missing_clobbers) *counter = c.missing_clobbers;
    return c.insn_code;
  }
  return -1;
}
