// The compiler parameters: named integers set with --param NAME=VALUE.
#ifndef QUELM_CORE_PARAMS_H
#define QUELM_CORE_PARAMS_H

struct param_entry {
  const char *name;
  int value;
  const char *help;
};

enum compiler_param {
#define PARAM(enumerator, name, value, help) enumerator,
#include "core/params.def"
#undef PARAM
  LAST_PARAM
};

// The rows of the compiler's own parameters, in table order.
extern const param_entry default_param_rows[LAST_PARAM];

// The table in force: the rows appended so far.
extern param_entry *compiler_params;
extern int num_compiler_params;

// Grows the table by copies of `count` rows.
void append_params(const param_entry *rows, int count);
// Sets the row named `name`; an unknown name is the error
// "invalid parameter `%s'".
void set_param_by_name(const char *name, int value);
void set_param_value(compiler_param param, int value);
inline int param_value(compiler_param param) { return compiler_params[param].value; }

// Empties the table.
void reset_params();

#endif
