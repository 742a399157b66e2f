// Buffers, include search and the file table.  Files are read whole into
// memory; every file is remembered by its tidied path so that guarded,
// imported and once-only files are not read again, and so that a path that
// failed to open is not tried twice.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cpp/internal.h"
#include "support/errnames.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"

// Turns an include request into a buffer of text on the reader's buffer stack. A request is
// resolved against a chain of directories, with header maps consulted when remap is set, and the
// resulting path is tidied and looked up in a splay tree with one record per path. Opening,
// reading and stacking pass that record along, and a step is skipped when its result is already
// there. Popping the buffer settles the record: it takes over the guard macro the reader has
// noted, and frees contents that no buffer reads and a guard makes useless. The table must be set
// up before any lookup and outlive the buffers.
struct pp_file {
  char *name;                 // tidied path; "" is the standard input
  const pp_node *cmacro;      // guard macro, or never_reread
  const pp_dir *foundhere;    // where it was found last, or null
  unsigned char *buffer;      // contents and a NUL, or null
  size_t st_size;
  int fd;                     // open while being read, else -1
  int err_no;                 // error of a failed open, else 0
  unsigned short include_count;
  unsigned short refcnt;      // buffers reading it
};

// The guard of files that are never read again (#import, #pragma once,
// empty files).
static pp_node never_reread_node;
// Compared by address only; guard_defined tests for it before it looks at a node's kind.
static const pp_node *const never_reread = &never_reread_node;

// Tests the guard afresh on each call, so a file whose guard has stopped being a macro can be
// entered again.
static inline bool guard_defined(const pp_file *file) {
  return file->cmacro == never_reread || (file->cmacro && file->cmacro->kind == NT_MACRO);
}

// ---------------------------------------------------------------------
// Buffers.

pp_buffer *pp_push_buffer(pp_reader *r, const unsigned char *text, size_t len, bool from_stage3,
                          bool return_at_eof) {
  // Records sit on an obstack, where freeing one also frees whatever was allocated after it. The
  // memory is not zeroed by the obstack, and fields such as inc and dir_computed have to start at
  // zero.
  auto *buffer = static_cast<pp_buffer *>(obstack_alloc(&r->buffer_ob, sizeof(pp_buffer)));
  memset(buffer, 0, sizeof *buffer);
  // The text is not copied, so it has to stay in memory until the buffer is popped.
  buffer->cur = buffer->line_base = buffer->buf = text;
  buffer->backup_to = text;
  buffer->rlimit = text + len;
  buffer->saved_flags = BOL;
  buffer->from_stage3 = from_stage3;
  buffer->return_at_eof = return_at_eof;
  buffer->prev = r->buffer;
  r->buffer = buffer;
  return buffer;
}

// Moves r->buffer down before calling pp_pop_file_buffer, because that function looks at r->buffer
// to see where control returns and may push another buffer on it.
void pp_pop_buffer(pp_reader *r) {
  pp_buffer *buffer = r->buffer;
  pp_unwind_conditionals(r, buffer);
  // A skip begun by an unfinished conditional in this buffer must not carry on into the one below.
  r->state.skipping = 0;
  r->buffer = buffer->prev;
  if (buffer->inc) pp_pop_file_buffer(r, buffer);
  // The directory name is allocated only when buffer_dir has run for this buffer.
  if (buffer->dir_computed) free(const_cast<char *>(buffer->dir.name));
  // Leaving an -include file may have entered the next one, whose buffer
  // lies above this one on the obstack: this record then stays until the
  // buffers below it go.
  if (r->buffer == buffer->prev) obstack_free(&r->buffer_ob, buffer);
}

// Walks down past buffers that read no file. If none does, the bottom buffer is returned, so inc
// may still be null in the result.
pp_buffer *pp_file_buffer(pp_reader *r) {
  pp_buffer *buffer = r->buffer;
  while (buffer->prev && !buffer->inc) buffer = buffer->prev;
  return buffer;
}

// ---------------------------------------------------------------------
// Path names.

static bool is_absolute_path(const char *name) {
  // A drive letter needs a slash after it: "c:/x" is absolute, "c:x" is not.
  return name[0] == '/' || name[0] == '\\' ||
         (ISALPHA(name[0]) && name[1] == ':' && (name[2] == '/' || name[2] == '\\'));
}

// Works in place: apart from an empty path, which becomes ".", the result is never longer than the
// input, so out never overtakes in. "a/./b/../c" grows to "a", then "a/b", falls back to "a" and
// ends as "a/c".
char *pp_simplify_path(char *path) {
  pp_errno = 0;
  for (char *p = path; *p; p++)
    if (*p == '\\') *p = '/';

  char *out = path;
  const char *in = path;
  // The drive prefix lies before root, so ".." cannot remove it.
  if (ISALPHA(in[0]) && in[1] == ':') {
    out += 2;
    in += 2;
  }
  bool rooted = false;
  if (*in == '/') {
    rooted = true;
    size_t slashes = 0;
    while (in[slashes] == '/') slashes++;
    *out++ = '/';
    // Exactly two leading slashes are kept, since POSIX lets such a path have a meaning of its
    // own. "//a" stays, while "///a" becomes "/a".
    if (slashes == 2) *out++ = '/';
    in += slashes;
  }
  char *root = out;  // components start here

  while (*in) {
    const char *end = strchr(in, '/');
    if (!end) end = in + strlen(in);
    size_t len = size_t(end - in);
    if (len == 0 || (len == 1 && in[0] == '.')) {
      // An empty or "." component goes.
    } else if (len == 2 && in[0] == '.' && in[1] == '.') {
      // ".." cancels the component before it, when that is a real
      // directory; at the root of an absolute path it goes; otherwise it
      // stays.
      char *last = out;
      while (last > root && last[-1] != '/') last--;
      bool have_component = out > root;
      // A ".." that was kept is no directory name to cancel, so "../.." stays whole.
      bool last_is_dotdot = have_component && out - last == 2 && last[0] == '.' && last[1] == '.';
      if (have_component && !last_is_dotdot) {
        // Cutting at last - 1 also drops the slash: "a/b" becomes "a". A lone component leaves
        // nothing after root.
        out = last > root ? last - 1 : root;
      } else if (!(rooted && !have_component)) {
        if (out > root) *out++ = '/';
        *out++ = '.';
        *out++ = '.';
      }
    } else {
      if (out > root) *out++ = '/';
      // Source and target may overlap once something has been dropped, hence memmove.
      memmove(out, in, len);
      out += len;
    }
    in = *end ? end + 1 : end;
  }
  // Reached with nothing written for paths such as "a/.." or "./"; a rooted path has at least its
  // slash by now.
  if (out == path) *out++ = '.';
  *out = 0;
  return path;
}

// A tidied copy of a name; an empty name becomes ".", which needs more room
// than the name had.
static char *tidied_copy(const char *name) {
  size_t len = strlen(name);
  char *copy = static_cast<char *>(xmalloc(len < 2 ? 2 : len + 1));
  memcpy(copy, name, len + 1);
  return pp_simplify_path(copy);
}

// ---------------------------------------------------------------------
// The file table.

static void free_file(splay_tree_value value) {
  auto *file = reinterpret_cast<pp_file *>(value);
  if (file->fd >= 0) close(file->fd);
  free(file->buffer);
  // The tree's key is this same string. The tree has no key destructor, so it is freed only here.
  free(file->name);
  free(file);
}

void pp_init_includes(pp_reader *r) {
  r->all_include_files = splay_tree_new(splay_tree_compare_strings, nullptr, free_file);
}

void pp_cleanup_includes(pp_reader *r) {
  if (r->all_include_files) splay_tree_delete(r->all_include_files);
  r->all_include_files = nullptr;
}

static pp_file *find_or_create_entry(pp_reader *r, const char *path) {
  splay_tree_node node = splay_tree_lookup(r->all_include_files, splay_tree_key(path));
  if (node) return reinterpret_cast<pp_file *>(node->value);
  auto *file = static_cast<pp_file *>(xcalloc(1, sizeof(pp_file)));
  file->name = xstrdup(path);
  // Zero would be a valid descriptor, so the cleared record needs -1 for "not open".
  file->fd = -1;
  // The key has to be the record's own copy, because callers free path after the lookup.
  splay_tree_insert(r->all_include_files, splay_tree_key(file->name), splay_tree_value(file));
  return file;
}

// The record of a path, opened unless its contents are known or not
// needed; null (with pp_errno set) when it cannot be opened.  Directories
// never open.
static pp_file *open_file(pp_reader *r, const char *path) {
  pp_file *file = find_or_create_entry(r, path);
  // A path that failed before fails again with the same error and no system call.
  if (file->err_no) {
    pp_errno = file->err_no;
    return nullptr;
  }
  if (guard_defined(file) || file->buffer || file->fd >= 0) return file;

  // The standard input is duplicated, so that closing the record's descriptor later leaves
  // descriptor 0 open.
  int fd = *path ? open(path, O_RDONLY) : dup(0);
  if (fd >= 0) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
      int err = errno;
      close(fd);
      fd = -1;
      // close may change errno, so the error of fstat is put back for the record below.
      errno = err;
    } else if (S_ISDIR(st.st_mode)) {
      close(fd);
      fd = -1;
      errno = EISDIR;
    } else {
      // The size of a pipe or device is no guide to its length; 0 makes read_include_file use its
      // own first guess.
      file->st_size = S_ISREG(st.st_mode) ? size_t(st.st_size) : 0;
    }
  }
  if (fd < 0) {
    file->err_no = pp_errno = errno;
    return nullptr;
  }
  file->fd = fd;
  return file;
}

// Reads an open file to its end; the size is only a first guess.
static bool read_include_file(pp_reader *r, pp_file *file) {
  size_t size = file->st_size ? file->st_size : 8192;
  // The extra byte is for the final NUL.
  auto *buffer = static_cast<unsigned char *>(xmalloc(size + 1));
  size_t offset = 0;
  for (;;) {
    // A full buffer grows before the end is known: a file of 100 bytes fills its 100, the buffer
    // becomes 200, and the next read returns 0 and ends the loop.
    if (offset == size) {
      size *= 2;
      buffer = static_cast<unsigned char *>(xrealloc(buffer, size + 1));
    }
    ssize_t count = read(file->fd, buffer + offset, size - offset);
    if (count < 0) {
      // A signal interrupted the read before any data came; it is simply tried again.
      if (errno == EINTR) continue;
      pp_errno = errno;
      close(file->fd);
      // Only the descriptor is reset. With err_no still 0 and no contents, a later request opens
      // the file anew.
      file->fd = -1;
      free(buffer);
      pp_error_from_errno(r, *file->name ? file->name : "<stdin>");
      return false;
    }
    if (count == 0) break;
    offset += size_t(count);
  }
  close(file->fd);
  file->fd = -1;
  buffer[offset] = 0;
  file->buffer = buffer;
  // From here on the size is the real length, without the NUL.
  file->st_size = offset;
  return true;
}

// Enters a file; returns false when it is not to be read again.
static bool stack_include_file(pp_reader *r, pp_file *file) {
  if (guard_defined(file)) return false;

  unsigned int sysp = r->map ? r->map->sysp : 0;
  // The higher mark wins, so a header reached from a system header counts as one even if its own
  // directory is not marked.
  if (file->foundhere && file->foundhere->sysp > sysp) sysp = file->foundhere->sysp;

  // With print_deps 1 only files with sysp 0 pass, with 2 those with sysp 1 do too. The count
  // keeps a file that is included again from being listed again.
  if (r->opts.print_deps > sysp && !file->include_count) deps_add_dep(r->deps, file->name);

  if (!file->buffer) {
    if (!read_include_file(r, file)) return false;
    // The empty file is still entered this once; the mark stops later requests.
    if (file->st_size == 0) file->cmacro = never_reread;
  }

  // The main file has no buffer below it, so entering it is not counted.
  if (r->buffer) file->include_count++;
  pp_buffer *buffer =
      pp_push_buffer(r, file->buffer, file->st_size, r->opts.preprocessed, false);
  buffer->inc = file;
  buffer->found_dir = file->foundhere;
  file->refcnt++;

  // Guard detection starts afresh, so that a macro noted for the including file is not credited to
  // this one.
  r->mi_valid = true;
  r->mi_cmacro = nullptr;
  pp_do_file_change(r, LC_ENTER, *file->name ? file->name : "<stdin>", 1, sysp);
  return true;
}

void pp_pop_file_buffer(pp_reader *r, pp_buffer *buffer) {
  pp_file *file = buffer->inc;
  if (r->mi_valid && !file->cmacro) file->cmacro = r->mi_cmacro;
  // Cleared so that this file's result is not taken for that of the file returned to.
  r->mi_valid = false;
  file->refcnt--;
  // A file that includes itself is on the stack several times with one shared text, so only the
  // last reader may free it. Without a guard the text is kept for the next include.
  if (!file->refcnt && guard_defined(file)) {
    free(file->buffer);
    file->buffer = nullptr;
  }
  // With no buffer left the main file has ended, and there is nothing to return to.
  if (r->buffer) {
    pp_do_file_change(r, LC_LEAVE, nullptr, 0, 0);
    // Back in the main file after an -include file: the next one.
    if (!r->buffer->prev && r->include_phase == 1) pp_push_next_include(r);
  }
}

void pp_mark_file_once(pp_reader *r) {
  if (pp_file *file = pp_file_buffer(r)->inc) file->cmacro = never_reread;
}

// Enters the name in the table without opening it, which is enough for pp_included to find it.
void pp_fake_include(pp_reader *r, const char *fname) {
  char *path = tidied_copy(fname);
  find_or_create_entry(r, path);
  free(path);
}

bool pp_push_include(pp_reader *r, const char *fname) {
  pp_token header = {};
  // A string token selects the quoted form, and IT_CMDLINE makes the search start in the current
  // directory.
  header.type = CPP_STRING;
  header.val.str.text = reinterpret_cast<const unsigned char *>(fname);
  header.val.str.len = uint32_t(strlen(fname));
  return pp_execute_include(r, &header, IT_CMDLINE);
}

// ---------------------------------------------------------------------
// Header maps.

static char *join_path(const char *dir, size_t dir_len, const char *name, size_t name_len) {
  // "a" and "b.h" give "a/b.h", "/" and "b.h" give "/b.h", and an empty directory leaves the bare
  // name.
  bool slash = dir_len && dir[dir_len - 1] != '/';
  auto *path = static_cast<char *>(xmalloc(dir_len + slash + name_len + 1));
  memcpy(path, dir, dir_len);
  if (slash) path[dir_len] = '/';
  memcpy(path + dir_len + slash, name, name_len);
  path[dir_len + slash + name_len] = 0;
  return path;
}

// The header map of a directory, read from its "header.vrax" once.
static pp_header_map_entry *read_name_map(pp_reader *r, const char *dirname) {
  for (pp_header_map_list *list = r->opts.map_list; list; list = list->next)
    if (strcmp(list->dir, dirname) == 0) return list->entries;

  auto *list = static_cast<pp_header_map_list *>(xcalloc(1, sizeof(pp_header_map_list)));
  list->dir = xstrdup(dirname);
  list->next = r->opts.map_list;
  // Linked in before the map is opened, so a directory without one is remembered with no entries
  // and not tried again.
  r->opts.map_list = list;

  size_t dir_len = strlen(dirname);
  char *mapname = join_path(dirname, dir_len, "header.vrax", 11);
  FILE *f = fopen(mapname, "r");
  free(mapname);
  if (!f) return nullptr;

  // Appending keeps the order of the file, so the first of two entries with the same name is the
  // one found.
  pp_header_map_entry **tail = &list->entries;
  int c = getc(f);
  for (;;) {
    while (c != EOF && ISSPACE(c)) c = getc(f);
    if (c == EOF) break;
    obstack text;
    obstack_init(&text);
    while (c != EOF && !ISSPACE(c)) {
      obstack_1grow(&text, char(c));
      c = getc(f);
    }
    obstack_1grow(&text, 0);
    // Finishing the first word fixes its address, so the second can grow on the same obstack
    // without moving it.
    char *name = static_cast<char *>(obstack_finish(&text));
    while (c == ' ' || c == '\t') c = getc(f);
    while (c != EOF && !ISSPACE(c)) {
      obstack_1grow(&text, char(c));
      c = getc(f);
    }
    size_t to_len = obstack_object_size(&text);
    obstack_1grow(&text, 0);
    char *to = static_cast<char *>(obstack_finish(&text));
    while (c != EOF && c != '\n') c = getc(f);
    // A line with only one word makes no entry.
    if (to_len) {
      auto *entry = static_cast<pp_header_map_entry *>(xmalloc(sizeof(pp_header_map_entry)));
      entry->name = xstrdup(name);
      // A relative replacement is taken from the map's own directory.
      entry->replacement =
          is_absolute_path(to) ? xstrdup(to) : join_path(dirname, dir_len, to, to_len);
      entry->next = nullptr;
      *tail = entry;
      tail = &entry->next;
    }
    obstack_free(&text, nullptr);
  }
  fclose(f);
  return list->entries;
}

static const char *lookup_name_map(const pp_header_map_entry *map, const char *name) {
  for (; map; map = map->next)
    if (strcmp(map->name, name) == 0) return map->replacement;
  return nullptr;
}

// The path a header map gives for path (found in dir), or null when none
// does.
static const char *remap_filename(pp_reader *r, const char *path, pp_dir *dir) {
  if (!dir->map_read) {
    dir->name_map = read_name_map(r, dir->name);
    dir->map_read = 1;
  }
  // The name as the map of dir would list it: for "inc" and "inc/sys/a.h" it is "sys/a.h". The
  // extra step passes the slash that join_path put in.
  const char *from = path + dir->len;
  if (dir->len && dir->name[dir->len - 1] != '/') from++;
  if (const char *to = lookup_name_map(dir->name_map, from)) return to;

  // Next comes the map of the directory inside the path, here "inc/sys" with the name "a.h". The
  // result belongs to the map, so callers copy it.
  const char *slash = strrchr(path, '/');
  if (!slash) return nullptr;
  // A slash at the start names the root directory.
  char *dirname = slash == path ? xstrdup("/") : xstrndup(path, size_t(slash - path));
  const char *to = lookup_name_map(read_name_map(r, dirname), slash + 1);
  free(dirname);
  return to;
}

// ---------------------------------------------------------------------
// Include search.

void pp_free_dir_chain(pp_dir *dir) {
  while (dir) {
    pp_dir *next = dir->next;
    free(const_cast<char *>(dir->name));
    free(dir);
    dir = next;
  }
}

// Takes over dir, which has to be allocated with malloc, as pp_free_dir_chain frees it.
void pp_append_include_chain(pp_reader *r, char *dir, int chain) {
  pp_pending *pend = r->opts.pending;
  // The tidied form "." would not fit in the one byte of an empty string.
  if (!*dir) {
    free(dir);
    dir = xstrdup(".");
  }
  pp_simplify_path(dir);
  auto *entry = static_cast<pp_dir *>(xcalloc(1, sizeof(pp_dir)));
  entry->name = dir;
  // Measured after tidying, which may have shortened the name.
  entry->len = unsigned(strlen(dir));
  entry->sysp = chain == SYSTEM || chain == AFTER;
  entry->in_chain = 1;
  if (entry->len > r->max_include_len) r->max_include_len = entry->len;
  pp_dir_list *list = chain == QUOTE     ? &pend->quote
                      : chain == BRACKET ? &pend->bracket
                      : chain == SYSTEM  ? &pend->system
                                         : &pend->after;
  if (list->tail)
    list->tail->next = entry;
  else
    list->head = entry;
  list->tail = entry;
}

// The directory of the file a buffer reads: the start of a quoted search.
static pp_dir *buffer_dir(pp_reader *r) {
  pp_buffer *buffer = r->buffer;
  while (buffer->prev && !buffer->inc) buffer = buffer->prev;
  // Worked out once per buffer, and freed when the buffer is popped.
  if (!buffer->dir_computed) {
    buffer->dir_computed = 1;
    const char *name = buffer->inc ? buffer->inc->name : "";
    const char *slash = strrchr(name, '/');
    // "a/b.c" gives "a", "/b.c" gives "/", and a name without a slash gives ".".
    size_t len = !slash ? 1 : slash == name ? 1 : size_t(slash - name);
    auto *dir = static_cast<char *>(xmalloc(len + 1));
    if (!slash)
      dir[0] = '.';
    else
      memcpy(dir, slash == name ? "/" : name, len);
    dir[len] = 0;
    buffer->dir.name = dir;
    buffer->dir.len = unsigned(len);
    buffer->dir.sysp = r->map ? r->map->sysp : 0;
    // This directory heads the quoted search but is not marked in_chain, so search_from does not
    // resume an #include_next behind it.
    buffer->dir.next = r->opts.quote_include;
    if (len > r->max_include_len) r->max_include_len = unsigned(len);
  }
  return &buffer->dir;
}

static pp_dir *search_from(pp_reader *r, bool angled, pp_include_type type) {
  if (type == IT_CMDLINE) {
    r->dot_dir.next = r->opts.quote_include;
    return &r->dot_dir;
  }
  // Resumes after the directory that held the current file. A file found by absolute path or
  // beside its includer has no place in a chain and gets an ordinary search.
  if (type == IT_INCLUDE_NEXT && r->buffer->found_dir && r->buffer->found_dir->in_chain)
    return r->buffer->found_dir->next;
  if (angled) return r->opts.bracket_include;
  if (r->opts.ignore_srcdir) return r->opts.quote_include;
  return buffer_dir(r);
}

// Finds the file in the chain starting at dir.
static pp_file *find_include_file(pp_reader *r, const char *fname, size_t len, pp_dir *dir) {
  for (; dir; dir = dir->next) {
    char *path = join_path(dir->name, dir->len, fname, len);
    if (r->opts.remap) {
      if (const char *to = remap_filename(r, path, dir)) {
        free(path);
        path = xstrdup(to);
      }
    }
    pp_simplify_path(path);
    // Any failure to open moves the search on, not just a missing file; pp_errno ends up with the
    // error from the last directory.
    pp_file *file = open_file(r, path);
    free(path);
    if (file) {
      // Set on each successful search, because dir may lie inside the including buffer and vanish
      // with it.
      file->foundhere = dir;
      return file;
    }
  }
  return nullptr;
}

static void handle_missing_header(pp_reader *r, const char *fname, bool angled) {
  // An angled name or a request from a system header counts as 1, so it is listable only when
  // print_deps is 2.
  bool listable = r->opts.print_deps > unsigned(angled || pp_in_system_header(r));
  if (r->opts.print_deps_missing_files && listable) {
    if (!angled || is_absolute_path(fname)) {
      deps_add_dep(r->deps, fname);
    } else if (const pp_dir *first = r->opts.bracket_include) {
      // The search gave no place for the file, so it is listed under the first bracket directory:
      // "x.h" with "inc" first becomes "inc/x.h".
      char *path = join_path(first->name, first->len, fname, strlen(fname));
      deps_add_dep(r->deps, path);
      free(path);
    } else {
      deps_add_dep(r->deps, fname);
    }
  } else if (r->opts.print_deps && !listable) {
    // While dependencies are made, a missing header that would not be listed gets only a warning.
    pp_warning(r, "%s: %s", fname, xstrerror(pp_errno));
  } else {
    pp_error_from_errno(r, fname);
  }
}

bool pp_execute_include(pp_reader *r, const pp_token *header, pp_include_type type) {
  const char *fname = reinterpret_cast<const char *>(header->val.str.text);
  size_t len = header->val.str.len;
  bool angled = header->type == CPP_HEADER_NAME;
  pp_file *file;
  if (is_absolute_path(fname)) {
    char *path = tidied_copy(fname);
    file = open_file(r, path);
    free(path);
    if (file) file->foundhere = nullptr;
  } else {
    pp_dir *start = search_from(r, angled, type);
    if (!start) {
      pp_error(r, "no include path in which to find %s", fname);
      return false;
    }
    file = find_include_file(r, fname, len, start);
  }
  if (!file) {
    handle_missing_header(r, fname, angled);
    return false;
  }
  bool entered = stack_include_file(r, file);
  // Marked after stacking, since an earlier mark would keep the first #import from reading the
  // file at all.
  if (type == IT_IMPORT) file->cmacro = never_reread;
  return entered;
}

bool pp_read_main_file(pp_reader *r, const char *fname) {
  // The empty name is the standard input and stays as it is.
  char *path = *fname ? tidied_copy(fname) : xstrdup("");
  pp_file *file = open_file(r, path);
  free(path);
  if (!file) {
    pp_error_from_errno(r, *fname ? fname : "<stdin>");
    return false;
  }
  file->foundhere = nullptr;
  return stack_include_file(r, file);
}

// Consults only the table and opens no source file, though remap may still read a header map.
bool pp_included(pp_reader *r, const char *fname) {
  if (is_absolute_path(fname)) {
    char *path = tidied_copy(fname);
    bool found = splay_tree_lookup(r->all_include_files, splay_tree_key(path)) != nullptr;
    free(path);
    return found;
  }
  // Paths are built just as in find_include_file, so that they match its keys. The bracket
  // directories are covered too, being the tail of this chain.
  for (pp_dir *dir = r->opts.quote_include; dir; dir = dir->next) {
    char *path = join_path(dir->name, dir->len, fname, strlen(fname));
    if (r->opts.remap) {
      if (const char *to = remap_filename(r, path, dir)) {
        free(path);
        path = xstrdup(to);
      }
    }
    pp_simplify_path(path);
    bool found = splay_tree_lookup(r->all_include_files, splay_tree_key(path)) != nullptr;
    free(path);
    if (found) return true;
  }
  return false;
}

static int report_missing_guard(splay_tree_node node, void *data) {
  auto *file = reinterpret_cast<const pp_file *>(node->value);
  auto *banner = static_cast<bool *>(data);
  if (!file->cmacro && file->include_count == 1) {
    if (*banner) {
      fputs("Multiple include guards may be useful for:\n", stderr);
      *banner = false;
    }
    fputs(file->name, stderr);
    putc('\n', stderr);
  }
  // Zero lets splay_tree_foreach go on to the next record.
  return 0;
}

void pp_report_missing_guards(pp_reader *r) {
  bool banner = true;
  splay_tree_foreach(r->all_include_files, report_missing_guard, &banner);
}

// A guard is recorded only when its file is popped, so during a first reading this is true only if
// a once-only mark was set.
bool pp_file_has_guard(const pp_buffer *buffer) { return buffer->inc && buffer->inc->cmacro; }
