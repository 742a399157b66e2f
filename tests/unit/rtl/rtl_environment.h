// The one-time set-up of a test program that builds RTL: diagnostics, the
// heap, the identifier pool, the shared type nodes, the shared RTL
// constants and the alias sets.  Called from the program's global test
// environment; a second call (another file's environment) does nothing.
#ifndef QUELM_TESTS_UNIT_RTL_RTL_ENVIRONMENT_H
#define QUELM_TESTS_UNIT_RTL_RTL_ENVIRONMENT_H

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

inline void set_up_rtl_environment() {
  static bool done = false;
  if (done) return;
  done = true;
  program_name = "compiler";
  diag_initialize_global_context();
  vgc_init();
  set_identifier_node_size(size_t(language_hooks.identifier_size));
  init_identifier_pool();
  init_tree_storage();
  init_common_integer_types(1);
  set_sizetype(std_unsigned_type);
  init_common_type_nodes(0);
  init_rtl_constants_once(1);
  init_alias_analysis_once();
}

// The global test environment of a program that needs no more than that,
// or that and a set-up of its own, made once after it.
class RtlTestEnvironment : public ::testing::Environment {
 public:
  explicit RtlTestEnvironment(void (*program_set_up)() = nullptr) : program_set_up_(program_set_up) {}
  void SetUp() override {
    set_up_rtl_environment();
    if (program_set_up_) program_set_up_();
  }

 private:
  void (*program_set_up_)();
};

#endif
