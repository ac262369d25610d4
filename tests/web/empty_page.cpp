// The least a page of the game can do: start the same runtime in the same page, show one black frame
// through the page's own calls, and stop. The browser test times its first frame as the floor for the game's.
extern "C" {
int zv_screen_canvas(int w, int h);
void zv_present(int screen, int overlay, int ow, int oh);
}

int main() {
    zv_present(zv_screen_canvas(960, 640), -1, 0, 0);
    return 0;
}
