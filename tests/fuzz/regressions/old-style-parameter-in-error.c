g() int x[(2;})];
{}g(void) { }
