// Small tree builders that unit programs of several libraries share: a
// laid-out record of given fields.
#ifndef QUELM_TESTS_UNIT_TREE_BUILDERS_H
#define QUELM_TESTS_UNIT_TREE_BUILDERS_H

#include <initializer_list>

#include "tree/stor-layout.h"
#include "tree/tree.h"

// A record (or union) of the fields, in order, each field's context set to
// it, laid out; `packed` packs it and each of its fields.
inline tree laid_out_record(std::initializer_list<tree> fields, tree_code code = RECORD_TYPE,
                            bool packed = false) {
  tree t = make_node(code);
  tree chain = nullptr;
  for (tree f : fields) {
    decl_context(f) = t;
    if (packed) as_decl(f)->regdecl_flag = 1;
    chain = chain_append(chain, f);
  }
  type_fields(t) = chain;
  as_type(t)->packed_flag = packed;
  layout_type(t);
  return t;
}

#endif
