// The preprocessor program: preprocesses one C source file and writes the
// token stream as text, keeping the output's lines in step with the source
// (blank lines for small gaps, line markers for file changes and large
// gaps).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "cpp/cpplib.h"
#include "support/filenames.h"
#include "support/hex.h"
#include "support/xmalloc.h"

namespace {

// The printer's state.
struct printer {
  FILE *outf;
  uint32_t line;            // the logical line the output is at
  bool printed;             // tokens were written on the current output line
  const pp_token *prev;     // previous token on this line, or null
  const pp_token *source;   // source of pending padding, or null
  int map;                  // index of the last line map seen, or -1
};

printer print = {nullptr, UINT32_MAX, false, nullptr, nullptr, -1};
const pp_options *options;
const line_map_table *maps;

// Writes a line marker for a logical line under a map.
void print_line(int map_index, uint32_t line, const char *flags) {
  if (print.printed) putc_unlocked('\n', print.outf);
  print.printed = false;
  print.line = line;
  if (options->no_line_commands) return;

  const line_map *map = &maps->maps[map_index];
  size_t len = strlen(map->to_file);
  auto *quoted = static_cast<unsigned char *>(xmalloc(len * 4 + 1));
  unsigned char *end =
      pp_quote_string(quoted, reinterpret_cast<const unsigned char *>(map->to_file), unsigned(len));
  *end = 0;
  fprintf(print.outf, "# %u \"%s\"%s", source_line(map, line), quoted, flags);
  free(quoted);
  if (map->sysp == 2)
    fputs(" 3 4", print.outf);
  else if (map->sysp == 1)
    fputs(" 3", print.outf);
  putc_unlocked('\n', print.outf);
}

// Moves the output to a logical line: newlines for a small step forward,
// a line marker otherwise.
void maybe_print_line(int map_index, uint32_t line) {
  if (print.printed) {
    putc_unlocked('\n', print.outf);
    print.line++;
    print.printed = false;
  }
  if (line >= print.line && uint64_t(line) < uint64_t(print.line) + 8) {
    while (line > print.line) {
      putc_unlocked('\n', print.outf);
      print.line++;
    }
  } else {
    print_line(map_index, line, "");
  }
}

void cb_line_change(pp_reader *, const pp_token *token, int parsing_args) {
  if (token->type == CPP_EOF || parsing_args) return;
  maybe_print_line(print.map, token->line);
  print.printed = true;
  print.prev = nullptr;
  print.source = nullptr;
  // The first token keeps its column; its own space comes with it.
  for (int spaces = int(token->col) - 2; spaces > 0; spaces--) putc_unlocked(' ', print.outf);
}

void cb_file_change(pp_reader *, const line_map *map) {
  int index = int(map - maps->maps);
  if (print.map < 0) {
    if (!options->preprocessed) print_line(index, map->from_line, "");
  } else {
    const char *flags = "";
    if (map->reason == LC_ENTER) {
      // To the line of the #include, unless its echo (-dI) is past it.
      if (map->from_line - 1 >= print.line || print.printed)
        maybe_print_line(print.map, map->from_line - 1);
      flags = " 1";
    } else if (map->reason == LC_LEAVE) {
      flags = " 2";
    }
    print_line(index, map->from_line, flags);
  }
  print.map = index;
}

void cb_ident(pp_reader *, uint32_t line, const pp_string *text) {
  maybe_print_line(print.map, line);
  fprintf(print.outf, "#ident \"%s\"\n", text->text);
  print.line++;
}

void cb_def_pragma(pp_reader *reader, uint32_t line) {
  maybe_print_line(print.map, line);
  fputs("#pragma ", print.outf);
  pp_output_line(reader, print.outf);
  print.line++;
}

void cb_define(pp_reader *reader, uint32_t line, pp_node *node) {
  maybe_print_line(print.map, line);
  fputs("#define ", print.outf);
  if (options->dump_macros == dump_definitions)
    fputs(reinterpret_cast<const char *>(cpp_macro_definition(reader, node)), print.outf);
  else
    fwrite(pp_node_name(node), 1, pp_node_len(node), print.outf);
  putc_unlocked('\n', print.outf);
  print.line++;
}

void cb_undef(pp_reader *, uint32_t line, pp_node *node) {
  maybe_print_line(print.map, line);
  fprintf(print.outf, "#undef %s\n", pp_node_name(node));
  print.line++;
}

// -dM: every macro but the built-ins.
int dump_macro(pp_reader *reader, pp_node *node, void *) {
  if (node->kind == NT_MACRO && !(node->flags & NODE_BUILTIN)) {
    fputs("#define ", print.outf);
    fputs(reinterpret_cast<const char *>(cpp_macro_definition(reader, node)), print.outf);
    putc_unlocked('\n', print.outf);
    print.line++;
  }
  return 1;
}

void cb_include(pp_reader *reader, uint32_t line, const unsigned char *directive,
                const pp_token *header) {
  maybe_print_line(print.map, line);
  fprintf(print.outf, "#%s %s\n", directive, pp_token_as_text(reader, header));
  print.line++;
}

void setup_callbacks(pp_reader *reader) {
  pp_callbacks *cb = pp_get_callbacks(reader);
  if (!options->no_output) {
    cb->line_change = cb_line_change;
    if (options->lang != lang_asm) {
      cb->ident = cb_ident;
      cb->unknown_pragma = cb_def_pragma;
    }
    if (!options->no_line_commands) cb->file_change = cb_file_change;
  }
  if (options->dump_includes) cb->include = cb_include;
  if (options->dump_macros == dump_names || options->dump_macros == dump_definitions) {
    cb->define = cb_define;
    cb->undef = cb_undef;
  }
}

// Whether the output file is the input file: writing it would destroy
// the input before it is read.
bool output_is_input(const char *in_name, const char *out_name) {
  struct stat in, out;
  if (!*in_name || !*out_name) return false;
  if (stat(in_name, &in) != 0 || stat(out_name, &out) != 0) return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// Writes the tokens up to the end of input.
void scan_translation_unit(pp_reader *reader) {
  bool avoid_paste = false;
  print.source = nullptr;
  for (;;) {
    const pp_token *token = pp_next_token(reader);
    if (token->type == CPP_PADDING) {
      avoid_paste = true;
      if (!print.source || (!(print.source->flags & PREV_WHITE) && !token->val.source))
        print.source = token->val.source;
      continue;
    }
    if (token->type == CPP_EOF) break;

    if (avoid_paste) {
      if (!print.source) print.source = token;
      if ((print.source->flags & PREV_WHITE) ||
          (print.prev && pp_avoid_paste(reader, print.prev, token)) ||
          (!print.prev && token->type == CPP_HASH))
        putc_unlocked(' ', print.outf);
    } else if (token->flags & PREV_WHITE) {
      putc_unlocked(' ', print.outf);
    }
    avoid_paste = false;
    print.source = nullptr;
    print.prev = token;
    print.printed = true;
    pp_output_token(token, print.outf);

    if (token->type == CPP_STRING || token->type == CPP_WSTRING || token->type == CPP_COMMENT) {
      const unsigned char *text = token->val.str.text;
      for (uint32_t i = 0; i < token->val.str.len; i++)
        if (text[i] == '\n') print.line++;
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  const char *progname = lbasename(argv[0]);
  xmalloc_set_program_name(progname);
  pp_set_program_name(progname);
  hex_init();

  pp_reader *reader = pp_create_reader(lang_zeb89);
  options = pp_get_options(reader);
  maps = pp_get_line_maps(reader);

  int used = pp_handle_options(reader, argc - 1, argv + 1);
  if (pp_error_count(reader) < 1000 && used < argc - 1)
    pp_fatal(reader, "invalid option %s", argv[used + 1]);
  if (pp_error_count(reader) < 1000) pp_post_options(reader);

  if (pp_error_count(reader) < 1000 && !options->help_only) {
    const char *out_name = options->out_fname;
    if (output_is_input(options->in_fname, out_name)) {
      pp_error(reader, "output file \"%s\" is the input file", out_name);
      return pp_destroy_reader(reader) ? 1 : 0;
    }
    print.outf = *out_name ? fopen(out_name, "w") : stdout;
    if (!print.outf) {
      pp_errno = errno;
      pp_notice_from_errno(reader, out_name);
    } else {
      static char buffer[1 << 16];
      setvbuf(print.outf, buffer, _IOFBF, sizeof buffer);
      setup_callbacks(reader);
      if (pp_start_main_file(reader, options->in_fname, nullptr)) {
        pp_finish_options(reader);
        if (options->no_output)
          pp_scan_to_eof(reader);
        else
          scan_translation_unit(reader);
        if (options->dump_macros == dump_only) pp_forall_identifiers(reader, dump_macro, nullptr);
        pp_finish(reader);
      }
      if (print.printed) putc_unlocked('\n', print.outf);
      bool failed = print.outf == stdout ? fflush(stdout) != 0 || ferror(stdout)
                                         : ferror(print.outf) | (fclose(print.outf) != 0);
      if (failed) {
        pp_errno = errno;
        pp_notice_from_errno(reader, out_name);
      }
    }
  }
  return pp_destroy_reader(reader) ? 1 : 0;
}
