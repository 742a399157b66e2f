// Format attributes, the format tables of the printf, scanf, strftime
// and strfmon families, and the checking of calls against them.
#ifndef QUELM_C_FAMILY_C_FORMAT_H
#define QUELM_C_FAMILY_C_FORMAT_H

#include "core/coretypes.h"
#include "tree/tree.h"

// The rows of the `format' and `format_arg' attributes.
extern const attribute_spec format_attribute_table[];

// The archetypes of format strings.
enum format_archetype_kind {
  printf_format_type,
  scanf_format_type,
  strftime_format_type,
  strfmon_format_type,
  format_type_error
};

// A decoded `format' attribute.
struct function_format_info {
  int format_type;          // format_archetype_kind
  unsigned format_num;      // the format's argument number
  unsigned first_arg_num;   // the first checked argument; 0: none (va_list)
};

// Applies the default format attributes that a public function of this
// name receives.
void insert_default_format_attributes(tree decl);

tree format_attribute_handler(tree *node, tree name, tree args, int flags, bool *no_add_attrs);
tree format_arg_attribute_handler(tree *node, tree name, tree args, int flags, bool *no_add_attrs);

// Decodes the arguments of a `format' attribute; false (with a message)
// when they are wrong.  `validated`: they were checked before, and a
// failure is an internal error.
bool decode_format_attr(tree args, function_format_info *info, int validated);
// The archetype of a name (also with two underscores before and after),
// format_type_error when unknown.
int format_kind_from_name(const char *name);

// Checks the arguments of a call against the `format' attributes of the
// called function's type.  status null: warnings are given; else nothing
// is reported and *status becomes 1 when there was something to report.
void check_call_format_attributes(int *status, tree attributes, tree arguments);
// Checks the arguments of a call against one format.
void check_format_argument(int *status, const function_format_info *info, tree arguments);

#endif
