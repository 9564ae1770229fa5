#pragma once
// What the section view draws on: a surface in twips (origin top left, y down) with the
// operations of a picture box. Colours are numbers 0 to 15 of the 16-colour palette; lines
// are solid or dotted; every operation copies its pixels over what is there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kostra::geometry {

enum class LineStyle { Solid, Dotted };

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// Colour n of the 16-colour palette (1 to 8 dark, 9 to 15 light); black outside 0 to 15.
Rgb PaletteColor(int n);

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Clears to the background; colour, style and the current position stay.
    void Clear() { DoClear(); }
    void SetColor(int n) { color_ = n; }
    void SetLineStyle(LineStyle style) { style_ = style; }
    int Color() const { return color_; }
    LineStyle Style() const { return style_; }

    // Line between two points; the current position becomes (x2, y2).
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // Line from the current position.
    void LineTo(std::int32_t x2, std::int32_t y2) { Line(cur_x_, cur_y_, x2, y2); }
    // Unfilled rectangle with these opposite corners; the current position becomes (x2, y2).
    void Box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // UTF-8 text with its top-left corner at (x, y), which becomes the current position.
    void Text(std::int32_t x, std::int32_t y, std::string_view text);
    // The width in twips a text takes as Text draws it.
    std::int32_t TextWidth(std::string_view text) const { return DoTextWidth(text); }

  protected:
    virtual void DoClear() = 0;
    virtual void DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    virtual void DoBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    virtual void DoText(std::int32_t x, std::int32_t y, std::string_view text) = 0;
    // The section view's 8-point type of fixed pitch: 80 twips a half-width character (ASCII,
    // half-width katakana), 160 any other.
    virtual std::int32_t DoTextWidth(std::string_view text) const;

  private:
    int color_ = 0;
    LineStyle style_ = LineStyle::Solid;
    std::int32_t cur_x_ = 0;
    std::int32_t cur_y_ = 0;
};

// One drawn item as the recording canvas keeps it.
struct DrawItem {
    enum class Kind { Clear, Line, Box, Text };
    Kind kind = Kind::Line;
    std::int32_t x1 = 0;  // line and box: both ends; text: its point in x1, y1
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    int color = 0;
    LineStyle style = LineStyle::Solid;
    std::string text;
    bool operator==(const DrawItem&) const = default;
};

// Keeps every operation in order, lines with both ends resolved, for tests.
class RecordingCanvas : public Canvas {
  public:
    std::vector<DrawItem> items;

    std::vector<DrawItem> Lines() const { return Of(DrawItem::Kind::Line); }
    std::vector<DrawItem> Boxes() const { return Of(DrawItem::Kind::Box); }
    std::vector<DrawItem> Texts() const { return Of(DrawItem::Kind::Text); }
    std::vector<DrawItem> Of(DrawItem::Kind kind) const;

  protected:
    void DoClear() override;
    void DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void DoBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void DoText(std::int32_t x, std::int32_t y, std::string_view text) override;

  private:
    void Add(DrawItem::Kind kind, std::int32_t x1, std::int32_t y1, std::int32_t x2,
             std::int32_t y2, std::string_view text = {});
};

}  // namespace kostra::geometry
