// The pass driver's table: which steps the gates choose at each level and
// under a few flags, in the order they run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "core/passes.h"
#include "driver_fixture.h"

namespace {

class PassTable : public DriverState {
protected:
  // The names of the rows whose gates pass after the options are decoded,
  // separated by spaces.
  std::string chosen(std::vector<std::string> options) {
    fresh();
    process(std::move(options));
    std::string names;
    for (const pass_row &row : pass_table)
      if (row.gate(opt_level)) names += (names.empty() ? "" : " ") + std::string(row.name);
    return names;
  }
};

TEST_F(PassTable, GatesAtEachLevel) {
  // -O1 adds the optimising steps without sibling calls, global CSE,
  // register moves, peephole2 and the second scheduling; -Os chooses as
  // -O2 does; -fssa adds the SSA steps without the optional middle two.
  const char *level0 = "eh_labels instantiate jump jump_end addressof cse_end cfg life mode_switching "
       "leaf lreg greg alloc_check postreload flow2 flow2_end stack final debug_decl";
  const char *level1 = "eh_labels instantiate jump jump_cfg jump_end cse addressof loop cse2 cse_end "
       "cfg life combine ce mode_switching leaf lreg greg alloc_check postreload flow2 "
       "flow2_opt flow2_end rnreg ce2 split2 stack bbro final debug_decl";
  const char *level2 = "sibling eh_labels instantiate jump jump_cfg jump_end cse addressof gcse loop "
       "cse2 cse_end cfg life combine ce regmove mode_switching leaf lreg greg "
       "alloc_check postreload flow2 flow2_opt flow2_end peephole2 rnreg ce2 split2 "
       "sched2 stack bbro final debug_decl";
  const char *ssa = "sibling eh_labels instantiate jump ssa ussa ussa_free jump_cfg jump_end cse "
       "addressof loop cse2 cse_end cfg life combine ce regmove mode_switching sched "
       "leaf lreg greg alloc_check postreload flow2 flow2_opt flow2_end peephole2 "
       "rnreg ce2 split2 sched2 stack bbro final debug_decl";
  struct {
    std::vector<std::string> options;
    const char *names;
  } cases[] = {
      {{"-O0"}, level0},
      {{"-O1"}, level1},
      {{"-O2"}, level2},
      {{"-Os"}, level2},
      {{"-O2", "-fssa", "-fschedule-insns", "-fno-gcse"}, ssa},
  };
  for (const auto &c : cases) {
    std::string shown;
    for (const std::string &o : c.options) shown += o + " ";
    EXPECT_EQ(chosen(c.options), c.names) << shown;
  }
}

}  // namespace
