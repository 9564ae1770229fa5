#pragma once
// What the main window asks of an input page: its container, its fill and store steps and its
// own step of the page switch. Each page of this folder implements it.
#include <QWidget>

namespace kostra::pages {

class InputPage {
  public:
    virtual ~InputPage() = default;
    // The page container tab_gm(i); the main window places, shows and enables it.
    virtual QWidget* widget() = 0;
    // DesignData to controls (pages 0 to 4; the others have none).
    virtual void fill() {}
    // Controls to DesignData (pages 0 to 4 and 6). No file, no message.
    virtual void store() {}
    // The page's step of the page switch, before it is shown (modes, default options).
    virtual void enter() {}
    // Page 0 only: the page switch disables the frames of its three tabs.
    virtual void disableTabFrames() {}
};

}  // namespace kostra::pages
