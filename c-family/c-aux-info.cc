// The prototype (-aux-info) file: one line for every function
// declaration, implicit declaration and function definition, giving the
// prototype as C text with where and how the function was declared.
//
// A declarator is written inside out: the text starts as the declared
// name and every pointer, array and function level of the type wraps it,
// while the base type's text (typedef name, keyword, tag or whole body)
// is left in `data_type` to be put in front at the end.  The texts of a
// record are made on an obstack, freed once the record is written.
#include "c-family/c-aux-info.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/diagnostic.h"
#include "core/toplev.h"
#include "support/obstack.h"
#include "tree/tree.h"

namespace {

// How parameter lists are written: as a prototype (with names for
// definitions), as the old-style list of names, as old-style
// declarations.
enum formals_style { ansi, k_and_r_names, k_and_r_decls };

// The base type of the declarator being written.
const char *data_type = "";

// The texts of the record being written, released back to the mark
// (null until the obstack is made) once it is written.
obstack record_texts;
void *record_texts_mark = nullptr;

// The concatenation of the texts up to a null one, on the record's
// obstack.
const char *record_concat(const char *first, ...) {
  va_list texts;
  va_start(texts, first);
  for (const char *text = first; text; text = va_arg(texts, const char *))
    obstack_grow(&record_texts, text, std::strlen(text));
  va_end(texts);
  obstack_1grow(&record_texts, 0);
  return static_cast<const char *>(obstack_finish(&record_texts));
}

// Records written so far; the header line comes before the first.
int records_written = 0;

const char *gen_type(const char *ret_val, tree t, formals_style style);
const char *format_decl_text(tree decl, int is_function_definition, formals_style style);

// Puts the data type in front of a text, after its leading qualifiers.
const char *affix_data_type_text(const char *text) {
  const char *p = text;
  for (;;) {
    if (!std::strncmp(p, "volatile ", 9)) {
      p += 9;
    } else if (!std::strncmp(p, "const ", 6)) {
      p += 6;
    } else {
      break;
    }
  }
  if (p == text) return record_concat(data_type, " ", text, nullptr);
  obstack_grow(&record_texts, text, size_t(p - text));
  return record_concat(data_type, " ", p, nullptr);
}

// Whether a function type's argument list goes on with `...'.
bool type_has_ellipsis(tree fntype) {
  tree formal = type_arg_types(fntype);
  while (formal && list_value(formal) != std_void_type) formal = formal->chain;
  return !formal && type_arg_types(fntype);
}

const char *format_type_parameter_list(tree fntype, formals_style style) {
  if (style != ansi) return "()";
  const char *list = "";
  tree formal = type_arg_types(fntype);
  for (; formal && list_value(formal) != std_void_type; formal = formal->chain) {
    if (*list) list = record_concat(list, ", ", nullptr);
    const char *this_type = gen_type("", list_value(formal), ansi);
    list = record_concat(list, *this_type ? affix_data_type_text(this_type) : data_type, nullptr);
  }
  if (!*list) {
    // An old-style list (no information) is told from `(void)'.
    list = type_arg_types(fntype) ? "void" : "/* ??? */";
  } else if (!formal) {
    list = record_concat(list, ", ...", nullptr);
  }
  return record_concat(" (", list, ")", nullptr);
}

const char *format_definition_parameter_list(tree fndecl, formals_style style) {
  const char *list = "";
  for (tree formal = decl_arguments(fndecl); formal; formal = formal->chain) {
    if (*list && (style == ansi || style == k_and_r_names)) list = record_concat(list, ", ", nullptr);
    const char *this_formal = format_decl_text(formal, 0, style);
    list = record_concat(list, this_formal, style == k_and_r_decls ? "; " : "", nullptr);
  }
  if (style == ansi) {
    if (!decl_arguments(fndecl)) list = record_concat(list, "void", nullptr);
    if (type_has_ellipsis(fndecl->type)) list = record_concat(list, ", ...", nullptr);
  }
  if (style == ansi || style == k_and_r_names) list = record_concat(" (", list, ")", nullptr);
  return list;
}

// The name of a type declaration, or null.
const char *type_decl_name(tree decl) {
  return decl && decl->code == TYPE_DECL && decl_name(decl) ? identifier_text(decl_name(decl)) : nullptr;
}

// The keyword text of an integer type: its type declaration's name; a
// type without one (the type of a bit-field, a mode type) is written as
// the narrowest standard type of its signedness that holds it.
const char *integer_type_text(tree t) {
  if (const char *name = type_decl_name(type_name(t))) return name;
  tree signed_types[] = {std_signed_char_type, std_short_type, std_int_type, std_long_type,
                         std_long_long_type};
  tree unsigned_types[] = {std_unsigned_char_type, std_unsigned_short_type, std_unsigned_type,
                           std_unsigned_long_type, std_unsigned_long_long_type};
  tree *candidates = t->unsigned_flag ? unsigned_types : signed_types;
  for (int i = 0; i < 5; i++)
    if (type_precision(candidates[i]) >= type_precision(t))
      if (const char *name = type_decl_name(type_name(candidates[i]))) return name;
  return t->unsigned_flag ? "long long unsigned int" : "long long int";
}

// The body of an anonymous struct or union.
const char *fields_text(tree t) {
  const char *text = "";
  for (tree field = type_fields(t); field; field = field->chain)
    text = record_concat(text, format_decl_text(field, 0, ansi), "; ", nullptr);
  return record_concat("{ ", text, "}", nullptr);
}

const char *gen_type(const char *ret_val, tree t, formals_style style) {
  if (const char *name = type_decl_name(type_name(t))) {
    data_type = name;
  } else {
    switch (t->code) {
      case POINTER_TYPE:
        if (t->readonly_flag) ret_val = record_concat("const ", ret_val, nullptr);
        if (t->volatile_flag) ret_val = record_concat("volatile ", ret_val, nullptr);
        ret_val = record_concat("*", ret_val, nullptr);
        if (t->type->code == ARRAY_TYPE || t->type->code == FUNCTION_TYPE)
          ret_val = record_concat("(", ret_val, ")", nullptr);
        // The pointer's own qualifiers are in the text already.
        return gen_type(ret_val, t->type, style);

      case ARRAY_TYPE:
        if (!type_size(t) || type_size(t)->code != INTEGER_CST) {
          ret_val = gen_type(record_concat(ret_val, "[]", nullptr), t->type, style);
        } else if (type_size_in_bytes(t) == 0) {
          ret_val = gen_type(record_concat(ret_val, "[0]", nullptr), t->type, style);
        } else {
          int64_t element = type_size_in_bytes(t->type);
          char count[24];
          std::snprintf(count, sizeof count, "[%" PRId64 "]",
                        element > 0 ? type_size_in_bytes(t) / element : int64_t(0));
          ret_val = gen_type(record_concat(ret_val, count, nullptr), t->type, style);
        }
        break;

      case FUNCTION_TYPE:
        ret_val = gen_type(record_concat(ret_val, format_type_parameter_list(t, style), nullptr), t->type, style);
        break;

      case IDENTIFIER_NODE:
        data_type = identifier_text(t);
        break;

      // An anonymous type is written out whole.
      case RECORD_TYPE:
      case UNION_TYPE: {
        const char *keyword = t->code == RECORD_TYPE ? "struct " : "union ";
        tree tag = type_name(t);
        data_type = record_concat(keyword, tag && tag->code == IDENTIFIER_NODE ? identifier_text(tag) : fields_text(t),
                                  nullptr);
        break;
      }

      case ENUMERAL_TYPE: {
        tree tag = type_name(t);
        if (tag && tag->code == IDENTIFIER_NODE) {
          data_type = record_concat("enum ", identifier_text(tag), nullptr);
        } else {
          const char *text = "";
          for (tree value = type_values(t); value; value = value->chain)
            text = record_concat(text, identifier_text(list_purpose(value)), value->chain ? ", " : "", nullptr);
          data_type = record_concat("enum { ", text, " }", nullptr);
        }
        break;
      }

      case TYPE_DECL:
        data_type = identifier_text(decl_name(t));
        break;

      case INTEGER_TYPE:
        data_type = integer_type_text(t);
        // The qualifier hides the keyword `unsigned' of the variant.
        if (t->unsigned_flag && type_qualifiers(t)) data_type = record_concat("unsigned ", data_type, nullptr);
        break;

      case REAL_TYPE:
        data_type = type_decl_name(type_name(t)) ? type_decl_name(type_name(t)) : "double";
        break;

      case VOID_TYPE:
        data_type = "void";
        break;

      case ERROR_MARK:
        data_type = "[ERROR]";
        break;

      default:
        report_internal_abort("c-aux-info.c", 518, "gen_type");
    }
  }
  if (t->readonly_flag) ret_val = record_concat("const ", ret_val, nullptr);
  if (t->volatile_flag) ret_val = record_concat("volatile ", ret_val, nullptr);
  if (tree_is_type(t) && as_type(t)->restrict_flag) ret_val = record_concat("restrict ", ret_val, nullptr);
  return ret_val;
}

const char *format_decl_text(tree decl, int is_function_definition, formals_style style) {
  const char *ret_val = decl_name(decl) ? identifier_text(decl_name(decl)) : "";
  if (style == k_and_r_names) return ret_val;

  // Qualifiers of the declared object itself, not of its type.
  if (decl->volatile_flag) ret_val = record_concat("volatile ", ret_val, nullptr);
  if (decl->readonly_flag) ret_val = record_concat("const ", ret_val, nullptr);

  data_type = "";
  if (decl->code == FUNCTION_DECL && is_function_definition) {
    ret_val = record_concat(ret_val, format_definition_parameter_list(decl, ansi), nullptr);
    ret_val = gen_type(ret_val, decl->type->type, style);
  } else {
    ret_val = gen_type(ret_val, decl->type, style);
  }
  ret_val = affix_data_type_text(ret_val);

  if (decl->code != FUNCTION_DECL && as_decl(decl)->regdecl_flag) ret_val = record_concat("register ", ret_val, nullptr);
  if (decl->public_flag) ret_val = record_concat("extern ", ret_val, nullptr);
  if (decl->code == FUNCTION_DECL && !decl->public_flag) ret_val = record_concat("static ", ret_val, nullptr);
  return ret_val;
}

}  // namespace

void write_aux_info_record(tree fndecl, int is_definition, int is_implicit, int is_prototyped) {
  if (!aux_info_stream) return;
  if (!record_texts_mark) {
    obstack_init(&record_texts);
    record_texts_mark = obstack_alloc(&record_texts, 0);
  }
  // The directory the file names are relative to: always the working
  // directory.
  if (!records_written++) std::fputs("/* compiled from: . */\n", aux_info_stream);
  std::fprintf(aux_info_stream, "/* %s:%d:%c%c */ %s;", decl_file(fndecl) ? decl_file(fndecl) : "",
               int(decl_line(fndecl)),
               is_implicit ? 'I' : is_prototyped ? 'N' : 'O', is_definition ? 'F' : 'C',
               format_decl_text(fndecl, is_definition, ansi));
  // Definitions also get their old-style header.
  if (is_definition)
    std::fprintf(aux_info_stream, " /*%s %s*/", format_definition_parameter_list(fndecl, k_and_r_names),
                 format_definition_parameter_list(fndecl, k_and_r_decls));
  std::fputc('\n', aux_info_stream);
  obstack_free(&record_texts, record_texts_mark);
  data_type = "";
}

void reset_aux_info() {
  records_written = 0;
  data_type = "";
  if (record_texts_mark) obstack_free(&record_texts, nullptr);
  record_texts_mark = nullptr;
}
