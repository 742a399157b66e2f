// The C front end's services are tested on the standard type nodes that
// the tree tests set up: the same environment, in this program too.
#include "tests/unit/tree/tree_fixture.cc"
