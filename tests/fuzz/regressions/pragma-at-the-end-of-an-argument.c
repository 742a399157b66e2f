/* _Pragma without its string at the end of a macro argument.  */
#define F(a, b) a b
#define G(x) F(x, 1)
G(<<_Pragma) G(_Pragma)
_Pragma
