/*
 * Supplies the palette colours and the drawing operations shared by every canvas. The public calls
 * of Canvas draw through the protected Do hooks and keep the current position that LineTo starts
 * from. RecordingCanvas implements those hooks by appending each operation to its item list. Text
 * widths are counted per character, not measured.
 */
#include "frontend/geometry/canvas.h"

#include <array>

namespace kostra::geometry {

Rgb PaletteColor(int n) {
    static constexpr std::array<Rgb, 16> kPalette{{{0, 0, 0},
                                                   {0, 0, 128},
                                                   {0, 128, 0},
                                                   {0, 128, 128},
                                                   {128, 0, 0},
                                                   {128, 0, 128},
                                                   {128, 128, 0},
                                                   {192, 192, 192},
                                                   {128, 128, 128},
                                                   {0, 0, 255},
                                                   {0, 255, 0},
                                                   {0, 255, 255},
                                                   {255, 0, 0},
                                                   {255, 0, 255},
                                                   {255, 255, 0},
                                                   {255, 255, 255}}};
    // Any number outside 0 to 15, negative ones included, falls back to entry 0 instead of
    // indexing past the table.
    if (n < 0 || n > 15) return kPalette[0];
    return kPalette[static_cast<std::size_t>(n)];
}

void Canvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    DoLine(x1, y1, x2, y2);
    cur_x_ = x2;
    cur_y_ = y2;
}

void Canvas::Box(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    DoBox(x1, y1, x2, y2);
    cur_x_ = x2;
    cur_y_ = y2;
}

// The position becomes the text's top-left corner, not its end, so a LineTo after a text starts at
// that corner.
void Canvas::Text(std::int32_t x, std::int32_t y, std::string_view text) {
    cur_x_ = x;
    cur_y_ = y;
    DoText(x, y, text);
}

std::int32_t Canvas::DoTextWidth(std::string_view text) const {
    std::int32_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the sequence length; for example "Aあ" is 41 then E3 81 82, so
        // one step of 1 and one of 3, giving 80 + 160 = 240 twips.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // U+FF61..U+FF9F (half-width katakana) is EF BD A1..EF BE 9F.
        bool half = lead < 0x80;
        // A three-byte sequence cut short at the end of the text counts as full width, and the
        // index then steps past the size, which ends the loop.
        if (length == 3 && i + 2 < text.size() && lead == 0xEF) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            half = (b1 == 0xBD && b2 >= 0xA1) || (b1 == 0xBE && b2 <= 0x9F);
        }
        width += half ? 80 : 160;
        i += length;
    }
    return width;
}

std::vector<DrawItem> RecordingCanvas::Of(DrawItem::Kind kind) const {
    std::vector<DrawItem> out;
    for (const DrawItem& item : items)
        if (item.kind == kind) out.push_back(item);
    return out;
}

void RecordingCanvas::Add(DrawItem::Kind kind, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                          std::int32_t y2, std::string_view text) {
    // Each item keeps the colour and style current when it was drawn, so later changes to them
    // leave kept items as they are.
    items.push_back({kind, x1, y1, x2, y2, Color(), Style(), std::string(text)});
}

void RecordingCanvas::DoClear() {
    Add(DrawItem::Kind::Clear, 0, 0, 0, 0);
}

void RecordingCanvas::DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    Add(DrawItem::Kind::Line, x1, y1, x2, y2);
}

void RecordingCanvas::DoBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    Add(DrawItem::Kind::Box, x1, y1, x2, y2);
}

void RecordingCanvas::DoText(std::int32_t x, std::int32_t y, std::string_view text) {
    Add(DrawItem::Kind::Text, x, y, x, y, text);
}

}  // namespace kostra::geometry
