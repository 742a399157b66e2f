/*
 * Builds the program-wide state the tree tests stand on, once before the first test, and wraps
 * library calls as short builders and readers. The set-up runs in a fixed order: diagnostics and
 * the collected heap, then the identifier pool, then the type nodes. The builders use those nodes,
 * so they can be called only once the set-up has run.
 */
#include "tests/unit/tree/tree_fixture.h"
#include "tests/unit/tree/builders.h"

#include "c-family/c-common.h"
#include "core/diagnostic.h"
#include "core/langhooks.h"
#include "core/vgc.h"
#include "tree/fold-const.h"
#include "tree/stor-layout.h"
#include "tree/stringpool.h"

tree first_decl_made;

namespace {

class tree_environment : public testing::Environment {
 public:
  void SetUp() override {
    diag_initialize_global_context();
    vgc_init();
    set_identifier_node_size(size_t(language_hooks.identifier_size));
    init_identifier_pool();
    init_tree_storage();
    register_pending_sizes_root();
    // Read before any type is made, since building the vector types also makes declarations.
    uint32_t first_decl_uid = decl_uid_counter;
    init_common_integer_types(1);
    set_sizetype(std_unsigned_type);
    init_common_type_nodes(0);
    // The first vector type's record holds the first declaration.
    first_decl_made = type_fields(type_values(std_unsigned_v4si_type));
    EXPECT_EQ(first_decl_uid, 0u);
  }
};

// Registered during static initialization; googletest then owns the object.
testing::Environment *const environment =
    testing::AddGlobalTestEnvironment(new tree_environment);

}  // namespace

tree int_of(tree type, int64_t value) {
  // The value is split into words: -1 gives low 0xffffffff and high -1.
  tree t = make_int_cst(uint32_t(uint64_t(value)), int32_t(uint32_t(uint64_t(value) >> 32)));
  t->type = type;
  return t;
}

int64_t value_of(tree t) {
  return int64_t((uint64_t(uint32_t(int_cst_high(t))) << 32) | int_cst_low(t));
}

tree field(const char *name, tree type, int width) {
  tree f = build_decl_node(FIELD_DECL, name ? identifier_from_string(name) : nullptr, type);
  if (width >= 0) {
    decl_size(f) = size_constant_of_kind(width, BITSIZETYPE);
    as_decl(f)->bit_field_flag = 1;
  }
  return f;
}

tree record_of(std::initializer_list<tree> fields, tree_code code, bool packed) {
  return laid_out_record(fields, code, packed);
}

int64_t byte_offset(tree f) { return field_byte_position_int(f); }
int64_t bit_position(tree f) { return field_bit_position_int(f); }
int64_t size_in_bytes(tree type) { return type_size_in_bytes(type); }

void remove_c_tree_codes() {
  for (int i = LAST_AND_UNUSED_TREE_CODE; i < LAST_C_TREE_CODE; ++i) {
    tree_code_class[i] = 0;
    tree_code_length[i] = 0;
    tree_code_name[i] = nullptr;
  }
}
