// Shared set-up of the tree unit tests: the collected heap, the identifier
// pool and the standard type nodes, made once for the program as the C
// front end makes them (size_t is unsigned int), and small builders.
#ifndef QUELM_TESTS_UNIT_TREE_TREE_FIXTURE_H
#define QUELM_TESTS_UNIT_TREE_TREE_FIXTURE_H

#include <cstdint>
#include <string>

#include "tree/tree.h"

// The first declaration the set-up made, with the uid counters as they
// were before it.
extern tree first_decl_made;

// An integer constant of `type` holding the 64-bit value.
tree int_of(tree type, int64_t value);
// The 64-bit value of an integer constant.
int64_t value_of(tree t);

// A field_decl named `name` of `type`; a width > 0 makes it a bit-field of
// that many bits (width 0 with bit_field set: a zero-width bit-field).
tree field(const char *name, tree type, int width = -1);
// A record (or union) of the fields, in order, laid out.
tree record_of(std::initializer_list<tree> fields, tree_code code = RECORD_TYPE,
               bool packed = false);
// The byte offset of a field, and its bit position in the record.
int64_t byte_offset(tree field);
int64_t bit_position(tree field);
// Size in bytes of a laid-out type.
int64_t size_in_bytes(tree type);
// Clears the rows of the code tables that add_c_tree_codes filled: the
// tree library starts without the front end's codes.
void remove_c_tree_codes();

// Runs `fn` and returns what it wrote on the error stream; the counts of
// the diagnostic context start again from zero afterwards.
template <typename F>
std::string stderr_of(F fn);

#include <gtest/gtest.h>

#include "core/diagnostic.h"

template <typename F>
std::string stderr_of(F fn) {
  testing::internal::CaptureStderr();
  fn();
  std::string text = testing::internal::GetCapturedStderr();
  diag_initialize_global_context();
  return text;
}

#endif
