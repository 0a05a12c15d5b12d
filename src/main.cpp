// corvane: compiles a board's statistics bulletin from a script.
int main() { return 0; }
