/*
 * Runs the shell's Japanese-locale setup before the viewer, then returns the viewer's exit status.
 */
#include "qtshell/application_setup.h"
#include "viewer/viewer_window.h"

int main(int argc, char** argv) {
    kostra::ui::UseJapaneseLocale();
    return kostra::viewer::viewer_main(argc, argv);
}
