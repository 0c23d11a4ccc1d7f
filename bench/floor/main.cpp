// Does nothing, linked with every shared library the program links: what starting the program costs before
// any of its own code runs.
int main() {
    return 0;
}
