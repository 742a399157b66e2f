// The language hook record of C.
//
// Until the C front end is built the record takes the options that the
// preprocessor's option handler would take (--help, --target-help and
// --version, which the language-independent decoder also acts on), and
// its initialisation only checks that the main file can be read: the run
// then compiles it as an empty translation unit.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/diagnostic.h"
#include "core/langhooks.h"
#include "support/errnames.h"

static void c_init_options() {}
static void c_after_options() {}
static void c_finish() {}
static int c_safe_from_p(rtx, tree) { return 1; }
static int c_static_address_p(tree) { return 0; }

static int c_decode_option(int, char **words) {
  const char *word = words[0];
  if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "--target-help") == 0 ||
      std::strcmp(word, "--version") == 0)
    return 1;
  return 0;
}

static const char *c_init(const char *name) {
  if (!name) return "<stdin>";
  std::FILE *f = std::fopen(name, "r");
  if (!f) {
    diag_error("%s: %s", name, xstrerror(errno));
    return nullptr;
  }
  std::fclose(f);
  return name;
}

static language_hook_record make_c_hooks() {
  language_hook_record hooks = default_language_hooks;
  hooks.name = "ZEB C";
  hooks.identifier_size = 56;
  hooks.init_options = c_init_options;
  hooks.decode_option = c_decode_option;
  hooks.after_options = c_after_options;
  hooks.init = c_init;
  hooks.finish = c_finish;
  hooks.lang_safe_from_p = c_safe_from_p;
  hooks.lang_static_p = c_static_address_p;
  return hooks;
}

language_hook_record language_hooks = make_c_hooks();
