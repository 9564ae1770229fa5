#include "viewer/viewer_window.h"

int main(int argc, char** argv) {
    return kostra::viewer::viewer_main(argc, argv);
}
