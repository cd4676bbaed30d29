// Every object of the game's model and of the engine's core, linked into one program with nothing else: a
// call from them into the renderer, the window, the interface toolkit or a layer of the game above the
// model fails this link. The program has nothing to do.
int main() { return 0; }
