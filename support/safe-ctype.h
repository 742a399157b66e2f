// Character classes that do not depend on the host's locale: the tables
// describe the ASCII characters; bytes 128-255 belong to no class.
#ifndef QUELM_SUPPORT_SAFE_CTYPE_H
#define QUELM_SUPPORT_SAFE_CTYPE_H

enum : unsigned short {
  sch_blank = 0x0001,   // space, tab
  sch_cntrl = 0x0002,   // control characters
  sch_digit = 0x0004,   // 0-9
  sch_lower = 0x0008,   // a-z
  sch_print = 0x0010,   // printing characters, space included
  sch_punct = 0x0020,   // punctuation
  sch_space = 0x0040,   // space, \t \n \v \f \r
  sch_upper = 0x0080,   // A-Z
  sch_xdigit = 0x0100,  // 0-9 A-F a-f
  sch_idst = 0x0200,    // letters and _: may start an identifier
  sch_vsp = 0x0400,     // \n \r: line ends
  sch_nvsp = 0x0800,    // space \t \v \f \0: spaces that do not end lines
  sch_alpha = sch_lower | sch_upper,
  sch_alnum = sch_alpha | sch_digit,
  sch_idnum = sch_idst | sch_digit,
  sch_graph = sch_alnum | sch_punct,
  sch_cppsp = sch_vsp | sch_nvsp,
};

extern const unsigned short sch_istable[256];
extern const unsigned char sch_toupper[256];
extern const unsigned char sch_tolower[256];

inline bool sch_test(int c, unsigned short bits) { return sch_istable[c & 0xff] & bits; }

#define ISALPHA(c) sch_test(c, sch_alpha)
#define ISALNUM(c) sch_test(c, sch_alnum)
#define ISBLANK(c) sch_test(c, sch_blank)
#define ISCNTRL(c) sch_test(c, sch_cntrl)
#define ISDIGIT(c) sch_test(c, sch_digit)
#define ISGRAPH(c) sch_test(c, sch_graph)
#define ISLOWER(c) sch_test(c, sch_lower)
#define ISPRINT(c) sch_test(c, sch_print)
#define ISPUNCT(c) sch_test(c, sch_punct)
#define ISSPACE(c) sch_test(c, sch_space)
#define ISUPPER(c) sch_test(c, sch_upper)
#define ISXDIGIT(c) sch_test(c, sch_xdigit)
#define ISIDNUM(c) sch_test(c, sch_idnum)
#define ISIDST(c) sch_test(c, sch_idst)
#define IS_VSPACE(c) sch_test(c, sch_vsp)
#define IS_NVSPACE(c) sch_test(c, sch_nvsp)
#define IS_SPACE_OR_NUL(c) sch_test(c, sch_cppsp)
#define TOUPPER(c) (sch_toupper[(c) & 0xff])
#define TOLOWER(c) (sch_tolower[(c) & 0xff])

#endif
