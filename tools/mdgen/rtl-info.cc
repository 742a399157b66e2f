// The RTL codes and machine modes, compiled in from their lists.
#include <cstring>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

// Builds the tables of codes and modes by including their lists under a macro that turns each
// entry into an initializer, so an index is the entry's place in its list. The finders search
// linearly and return -1 for an unknown name.
const std::vector<rtl_code_info> rtl_codes = {
#define DEF_RTL_EXPR(ENUM, NAME, FORMAT, CLASS) {#ENUM, NAME, FORMAT, CLASS},
#include "rtl/rtl.def"
#undef DEF_RTL_EXPR
};

const std::vector<mode_info> machine_modes = {
#define DEF_MACHMODE(MODE, CLASS, BITS, SIZE, UNIT, WIDER, INNER) {#MODE, #CLASS},
#include "rtl/machmode.def"
#undef DEF_MACHMODE
};

int find_rtl_code(const std::string &name) {
  for (size_t i = 0; i < rtl_codes.size(); i++)
    if (name == rtl_codes[i].name) return static_cast<int>(i);
  return -1;
}

int find_mode(const std::string &name) {
  for (size_t i = 0; i < machine_modes.size(); i++)
    if (name == machine_modes[i].name) return static_cast<int>(i);
  return -1;
}

// mode has to be a valid index; the -1 of find_mode must be ruled out first.
bool float_mode_class_p(int mode) {
  const char *c = machine_modes[mode].mode_class;
  return !std::strcmp(c, "MODE_FLOAT") || !std::strcmp(c, "MODE_COMPLEX_FLOAT") ||
         !std::strcmp(c, "MODE_VECTOR_FLOAT");
}

}  // namespace mdgen
