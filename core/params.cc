// The table of compiler parameters.

#include "core/params.h"

#include <cstdlib>
#include <cstring>

#include "core/diagnostic.h"
#include "support/xmalloc.h"

// Keeps the parameters in a growable heap array that starts empty: rows are appended by copy, then
// values are set by name or by enumerator. Enumerators and default rows both expand params.def, so
// their orders agree.
const param_entry default_param_rows[LAST_PARAM] = {
#define PARAM(enumerator, name, value, help) {name, value, help},
#include "core/params.def"
#undef PARAM
};
static_assert(LAST_PARAM == 6, "six compiler parameters");

param_entry *compiler_params;
int num_compiler_params;

// With 6 rows held, 2 more land at indices 6 and 7. The array may move, but the strings stay
// shared.
void append_params(const param_entry *rows, int count) {
  compiler_params = static_cast<param_entry *>(
      xrealloc(compiler_params, sizeof(param_entry) * static_cast<size_t>(num_compiler_params + count)));
  std::memcpy(compiler_params + num_compiler_params, rows, sizeof(param_entry) * static_cast<size_t>(count));
  num_compiler_params += count;
}

void set_param_by_name(const char *name, int value) {
  // -1 stands for "no value" in the option decoder and never reaches a row.
  if (value == -1) report_internal_abort("params.c", 69, "set_param_value");
  // The first match wins if names repeat.
  for (int i = 0; i < num_compiler_params; i++) {
    if (std::strcmp(compiler_params[i].name, name) == 0) {
      compiler_params[i].value = value;
      return;
    }
  }
  diag_error("invalid parameter `%s'", name);
}

// Indexes directly, so the default rows must have been appended first.
void set_param_value(compiler_param param, int value) { compiler_params[param].value = value; }

void reset_params() {
  std::free(compiler_params);
  // Null makes the next append allocate afresh.
  compiler_params = nullptr;
  num_compiler_params = 0;
}
