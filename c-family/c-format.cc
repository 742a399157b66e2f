// Format attributes and format string checking.
//
// To be completed: the attributes are accepted and calls are not checked.
#include "c-family/c-format.h"

const attribute_spec format_attribute_table[] = {
    {"format", 3, 3, 0, 1, 1, format_attribute_handler},
    {"format_arg", 1, 1, 0, 1, 1, format_arg_attribute_handler},
    {nullptr, 0, 0, 0, 0, 0, nullptr},
};

void insert_default_format_attributes(tree) {}
tree format_attribute_handler(tree *, tree, tree, int, bool *) { return nullptr; }
tree format_arg_attribute_handler(tree *, tree, tree, int, bool *) { return nullptr; }
bool decode_format_attr(tree, function_format_info *, int) { return false; }
int format_kind_from_name(const char *) { return format_type_error; }
void check_call_format_attributes(int *, tree, tree) {}
void check_format_argument(int *, const function_format_info *, tree) {}
