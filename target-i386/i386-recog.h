// The matching engine of the recognisers: the shapes of the machine
// description as tables of nodes, the candidates that lists of a matcher
// try in code order, and the two subtrees of the insn recogniser.
//
// A shape is a run of nodes in preorder: an rtx node is followed by one
// node per operand slot of its code, a vector node by its elements, an
// operator node by its operands; `next` is the index just past the
// node's subtree.  mdgen also writes each candidate's shape as a function
// of its own that tests and stores exactly as match_shape does.
#ifndef QUELM_TARGET_I386_I386_RECOG_H
#define QUELM_TARGET_I386_I386_RECOG_H

#include <cstdint>

#include "rtl/rtl.h"

enum shape_kind : uint8_t {
  SHAPE_RTX,        // code and (unless any) mode; slots follow
  SHAPE_OPERAND,    // match_operand (and match_scratch): predicate, store
  SHAPE_OPERATOR,   // match_operator: predicate, store, operands follow
  SHAPE_DUP,        // match_dup: equal to the operand stored
  SHAPE_VECTOR,     // a vector of exactly kid_count elements
  SHAPE_INT,        // an integer slot of value `value`
  SHAPE_SKIP,       // a slot the shape does not test
};

constexpr uint8_t shape_any_mode = 0xff;

struct shape_node {
  shape_kind kind;
  uint8_t mode;                              // shape_any_mode: not tested
  uint16_t code;                             // SHAPE_RTX
  uint8_t opno;                              // operands, operators, dups
  uint8_t kid_count;                         // slots, elements or operator operands
  int32_t next;                              // index past this subtree
  int32_t value;                             // SHAPE_INT
  int (*predicate)(rtx op, machine_mode mode);  // null: anything
};

// A pattern of the description as the recogniser tries it: its shape,
// its condition, and for a form without its trailing clobbers their
// number (tried only with a counter).
struct recog_candidate {
  int16_t insn_code;
  uint8_t missing_clobbers;
  int16_t condition;        // index into insn_conditions, -1 none
  int16_t guard;            // the condition's part tested before the shape, -1 none
  int32_t shape;            // first node
  uint64_t dest_modes;      // the modes the condition allows a set's destination, 0 untested
  bool (*match)(rtx x);     // match_shape at `shape` as code of its own
};

// The candidates of one matcher and their nodes.
struct recog_matcher {
  const shape_node *nodes;
  const recog_candidate *candidates;
};

// The candidates of the insn recogniser: every returnable insn pattern,
// and after each pattern with trailing clobbers its form without them.
extern const recog_matcher insn_matcher;
extern const int insn_candidate_count;

// Whether x matches the shape at node index `node`, storing operands
// into recog_operands as they are met.
bool match_shape(const shape_node *nodes, int node, rtx x);

// Tries the candidates of a list (indices into the matcher's candidates,
// in code order) and returns the code of the first that matches with its
// condition, or -1; the counter receives the missing clobbers of a form
// without them.
int match_candidate_list(const recog_matcher &matcher, const uint16_t *list, int count, rtx pattern, rtx insn,
                         int *counter);

// The subtrees of the insn recogniser for a SET and a PARALLEL.
int recognize_set_pattern(rtx pattern, rtx insn, int *counter);
int recognize_parallel_pattern(rtx pattern, rtx insn, int *counter);

#endif
