// The reader of the description notation: lists in parentheses, vectors
// in brackets, symbols, integers and strings in double quotes; ";" starts
// a comment that runs to the end of the line.
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "tools/mdgen/mdgen.h"

namespace mdgen {

namespace {

// Every node of the run; freed when the program ends.
std::deque<node> node_store;
// The reader and the nodes hold bare pointers to these names, so they must last for the whole run.
// A deque does not move its elements when it grows at the end.
std::deque<std::string> file_names;

// A cursor over the whole text of one file; pos is the next unread character.
struct reader {
  const char *file;
  std::string text;
  size_t pos = 0;
  int line = 1;

  [[noreturn]] void error(const char *what) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    std::exit(1);
  }

  // Leaves pos at the start of a form, at a closing bracket or at the end of the text. A comment
  // is skipped up to its newline but not past it, so that the newline branch still counts the
  // line.
  void skip_blanks() {
    while (pos < text.size()) {
      char c = text[pos];
      if (c == '\n') {
        line++;
        pos++;
      } else if (c == ';') {
        while (pos < text.size() && text[pos] != '\n') pos++;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        pos++;
      } else {
        break;
      }
    }
  }

  // Numbers have no kind of their own: "-1" and "0x1f" are read as symbols and told apart later by
  // integer_p. A colon is a symbol character too, so "reg:SI" is one symbol.
  static bool symbol_char(char c) {
    return c != '(' && c != ')' && c != '[' && c != ']' && c != '"' && c != ';' &&
           !std::isspace(static_cast<unsigned char>(c));
  }

  // One form; null at the end of the text.
  node *read_form() {
    skip_blanks();
    if (pos >= text.size()) return nullptr;
    char c = text[pos];
    // Each open form consumes its own closing bracket in the loop below, so one met here closes
    // nothing.
    if (c == ')' || c == ']') error("unbalanced closing bracket");
    if (c == '(' || c == '[') {
      node *n = new_node(c == '(' ? NODE_LIST : NODE_VECTOR, file, line);
      char close = c == '(' ? ')' : ']';
      pos++;
      for (;;) {
        skip_blanks();
        if (pos >= text.size()) error("form not closed at the end of the file");
        if (text[pos] == close) {
          pos++;
          return n;
        }
        if (text[pos] == ')' || text[pos] == ']') error("mismatched closing bracket");
        // Never null: blanks are already skipped and the end of the text is ruled out above.
        n->items.push_back(read_form());
      }
    }
    if (c == '"') {
      node *n = new_node(NODE_STRING, file, line);
      pos++;
      while (pos < text.size() && text[pos] != '"') {
        if (text[pos] == '\n') error("string not closed on its line");
        if (text[pos] == '\\' && pos + 1 < text.size()) {
          pos++;
          char e = text[pos];
          // Only n and t have a special meaning; another escaped character stands for itself,
          // which is how a quote or a backslash gets into a string.
          n->text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          n->text += text[pos];
        }
        pos++;
      }
      if (pos >= text.size()) error("string not closed");
      pos++;
      return n;
    }
    // Whatever is left begins with a symbol character, so the symbol is not empty and pos moves
    // on. Without that, the loop in read_file would not end.
    node *n = new_node(NODE_SYMBOL, file, line);
    while (pos < text.size() && symbol_char(text[pos])) n->text += text[pos++];
    return n;
  }
};

}  // namespace

// The store owns the node, so callers must not delete it. The pointer stays valid as more nodes
// are added.
node *new_node(node_kind kind, const char *file, int line) {
  node_store.push_back(node{kind, {}, {}, file, line});
  return &node_store.back();
}

// Gives an empty string for anything but a list that begins with a symbol, so callers can compare
// the result without testing the kind first.
const std::string &node::head() const {
  static const std::string none;
  if (kind != NODE_LIST || items.empty() || items[0]->kind != NODE_SYMBOL) return none;
  return items[0]->text;
}

// "-12" and "0x1F" are integers, "-" and "0x" are not: a bare "0x" is too short for the hex branch
// and fails the digit test on its x.
bool node::integer_p() const {
  if (kind != NODE_SYMBOL || text.empty()) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  if (text.size() > i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    for (size_t j = i + 2; j < text.size(); j++)
      if (!std::isxdigit(static_cast<unsigned char>(text[j]))) return false;
    return true;
  }
  for (; i < text.size(); i++)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// To be called once integer_p holds, as bad text is not reported here. Base 0 takes the base from
// the prefix: "0x10" is 16, and "010" is octal, so 8.
int64_t node::integer() const { return std::strtoll(text.c_str(), nullptr, 0); }

// Returns the top-level forms in file order, none for a file of blanks and comments. The nodes
// outlive the reader and its text.
std::vector<node *> read_file(const char *file_name) {
  FILE *f = std::fopen(file_name, "rb");
  if (!f) fatal("cannot open %s", file_name);
  file_names.push_back(file_name);
  reader r;
  r.file = file_names.back().c_str();
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) r.text.append(buffer, got);
  std::fclose(f);
  std::vector<node *> forms;
  while (node *n = r.read_form()) forms.push_back(n);
  return forms;
}

namespace {

// Does not return, so code after a fatal or fatal_at call may rely on the condition that was
// tested.
[[noreturn]] void report_and_exit(const char *format, va_list ap) {
  std::vfprintf(stderr, format, ap);
  std::fputc('\n', stderr);
  std::exit(1);
}

}  // namespace

void fatal_at(const node *n, const char *format, ...) {
  std::fprintf(stderr, "%s:%d: ", n->file, n->line);
  va_list ap;
  va_start(ap, format);
  report_and_exit(format, ap);
}

void fatal(const char *format, ...) {
  std::fputs("mdgen: ", stderr);
  va_list ap;
  va_start(ap, format);
  report_and_exit(format, ap);
}

// Escapes are not put back: a string holding a newline is printed with a real line break.
std::string node_text(const node *n) {
  switch (n->kind) {
    case NODE_SYMBOL: return n->text;
    case NODE_STRING: return "\"" + n->text + "\"";
    case NODE_LIST:
    case NODE_VECTOR: {
      std::string s(1, n->kind == NODE_LIST ? '(' : '[');
      for (size_t i = 0; i < n->items.size(); i++) {
        if (i) s += ' ';
        s += node_text(n->items[i]);
      }
      s += n->kind == NODE_LIST ? ')' : ']';
      return s;
    }
  }
  return "";
}

// "OP2" passes, "Op" and "_X" do not. A mode name such as "SI" passes as well, so spelling alone
// does not tell a placeholder from a mode.
bool placeholder_p(const std::string &s) {
  if (s.empty() || !std::isupper(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      return false;
  return true;
}

namespace {

// Null means the name is unbound and the caller keeps it as it stands. A list or string cannot be
// joined into the text around a colon, hence the error.
const node *bound_symbol(const bindings &b, const std::string &name, const node *at) {
  auto it = b.find(name);
  if (it == b.end()) return nullptr;
  if (it->second->kind != NODE_SYMBOL) fatal_at(at, "%s is bound to a form, not a symbol", name.c_str());
  return it->second;
}

}  // namespace

// Builds a deep copy and leaves n untouched, so a family's shape can be used again for the next
// member. With M bound to SI, "reg:M" becomes "reg:SI".
node *substitute(const node *n, const bindings &b) {
  if (n->kind == NODE_SYMBOL) {
    auto it = b.find(n->text);
    // The bound form is copied without bindings, so placeholders inside it are not replaced again
    // and a name bound to a form containing itself does not recurse.
    if (it != b.end()) return substitute(it->second, bindings{});
    size_t colon = n->text.find(':');
    if (colon != std::string::npos) {
      std::string left = n->text.substr(0, colon), right = n->text.substr(colon + 1);
      if (const node *l = bound_symbol(b, left, n)) left = l->text;
      if (const node *r = bound_symbol(b, right, n)) right = r->text;
      node *c = new_node(NODE_SYMBOL, n->file, n->line);
      c->text = left + ":" + right;
      return c;
    }
  }
  node *c = new_node(n->kind, n->file, n->line);
  // The text of strings is copied as it is; placeholders are replaced in symbols only.
  c->text = n->text;
  for (const node *k : n->items) c->items.push_back(substitute(k, b));
  return c;
}

// Null for no conditions, and the very node passed in for a single one. Otherwise a new list: (and
// a b) and c give (and a b c).
const node *conjunction(const std::vector<const node *> &conds) {
  if (conds.empty()) return nullptr;
  const node *c = conds[0];
  if (conds.size() == 1) return c;
  node *both = new_node(NODE_LIST, c->file, c->line);
  node *h = new_node(NODE_SYMBOL, c->file, c->line);
  h->text = "and";
  both->items.push_back(h);
  for (const node *k : conds) {
    // Splices in the operands of an inner "and" without its head symbol, one level deep. These
    // operands are shared with the inner form, not copied.
    if (k->head() == "and")
      both->items.insert(both->items.end(), k->items.begin() + 1, k->items.end());
    else
      both->items.push_back(substitute(k, bindings{}));
  }
  return both;
}

}  // namespace mdgen
