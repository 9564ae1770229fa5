#pragma once
// How the main window reaches an input page: its container, its fill and store steps and its
// own part of the page switch. input_pages.cpp installs one for each of the seven pages.
#include <QWidget>

namespace kostra::shell {

class InputPage {
  public:
    virtual ~InputPage() = default;
    // The page container tab_gm(i); the main window places, shows and enables it.
    virtual QWidget* widget() = 0;
    // DesignData to controls (pages 0 to 4; the others have none).
    virtual void fill() {}
    // Controls to DesignData (pages 0 to 4 and 6; page 5 has none). No file, no message.
    virtual void store() {}
    // The page's step of the page switch, before it is shown (fill, modes, default options).
    virtual void switch_in() {}
    // Page 0 only: the page switch disables the frames of its three tabs.
    virtual void disable_tab_frames() {}
};

// An empty page: the plain container the window holds until its page is installed.
class EmptyPage : public InputPage {
  public:
    explicit EmptyPage(QWidget* container) : container_(container) {}
    QWidget* widget() override { return container_; }

  private:
    QWidget* container_;
};

}  // namespace kostra::shell
