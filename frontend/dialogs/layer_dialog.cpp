/*
 * Builds the 改良土層 dialog at fixed twip positions converted to pixels and fills it from the block
 * record, or with zeros for a new layer. When 終了 passes the geometry checks, the layer is stored
 * through the geometry functions. The improved-body frame is rebuilt each time from the four texts
 * the opening page passed in, so fill, the check and the store all see the same reference point,
 * width and lower limit. The opened texts are kept after fill, so an unedited record can be
 * accepted without being rebuilt. Any refusal leaves the boxes as typed.
 */
#include "frontend/dialogs/layer_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <string>

#include "frontend/data/number_text.h"
#include "frontend/dialogs/block_dialog_support.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::dialogs {

using ui::pixels;

namespace {

constexpr int kTypingLimit = 10;  // characters the name box accepts from the keyboard

// Takes the leading number of a page text; used for the frame only, not for the dialog's own
// boxes.
double number(const QString& text) {
    return design::leading_number(text.toStdString());
}

}  // namespace

LayerDialog::LayerDialog(design::DesignData& d, const LayerDialogInput& in,
                         ui::MessagePresenter& messages, QWidget* owner)
    : EntryDialog(messages, owner), d_(d), in_(in) {
    // A slot that is not a block slot cannot be edited, so such an opening registers a new layer
    // instead of reading d_.Blocks at that index.
    if (!geometry::IsBlockSlot(in_.slot)) in_.edit = false;
    build();
    fill();
    // Must follow fill: unchanged() compares against this snapshot, which has to hold the values
    // as shown, not the empty boxes.
    keepOpenedEntries();
    center_on_screen(this);
}

void LayerDialog::build() {
    setWindowTitle(QStringLiteral("改良土層"));
    ui::KeepTabsInReadingOrder(this);
    setFixedSize(pixels(QSize(5100, 4995)));

    auto label = [this](const char* name, const QString& text, QRect r,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setAlignment(align);
        return l;
    };
    auto box = [this](const char* name, QRect r, const QString& format) {
        auto* b = new ui::NumberBox(format, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        // A number is taken whole and shown as the box rounds it; only the name has a length.
        if (format.isEmpty()) b->setTypingLimit(kTypingLimit);
        return b;
    };
    const QString number_format = QString::fromLatin1(kNumberFormat);

    // Created in tab order: the name, the limits row by row, the weights, the buttons.
    label("lbl_gm_8", QStringLiteral("名   称"), pixels(QRect(480, 360, 1200, 285)));
    name_ = box("txt_gm_9", pixels(QRect(1800, 360, 2295, 285)), QString());
    name_->setTakesText();
    label("Label1_1", QStringLiteral("港外側"), pixels(QRect(2400, 780, 720, 285)));
    label("Label1_3", QStringLiteral("港内側"), pixels(QRect(3360, 780, 720, 285)));
    label("lbl_gm_0", QStringLiteral("改良土層上限 Y"), pixels(QRect(480, 1080, 1740, 285)));
    boxes_[UpperSea] = box("txt_gm_0", pixels(QRect(2280, 1080, 900, 285)), number_format);
    boxes_[UpperHarbour] = box("txt_gm_1", pixels(QRect(3240, 1080, 900, 285)), number_format);
    label("lbl_gm_1", QStringLiteral("改良土層下限 Y"), pixels(QRect(480, 1380, 1740, 285)));
    boxes_[LowerSea] = box("txt_gm_2", pixels(QRect(2280, 1380, 900, 285)), number_format);
    boxes_[LowerHarbour] = box("txt_gm_3", pixels(QRect(3240, 1380, 900, 285)), number_format);
    for (Box k : {LowerSea, LowerHarbour}) {
        // Shown, not typed: the layer ends where the next deeper one begins.
        boxes_[k]->setReadOnly(true);
        // Paints the button colour into the base so the read-only lower limits look distinct from
        // typed boxes.
        QPalette p = boxes_[k]->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        boxes_[k]->setPalette(p);
    }
    label("lbl_gm_12", QStringLiteral("単位体積重量（kN/m3）"),
          pixels(QRect(480, 2160, 2100, 285)));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label("lbl_gm_9", QStringLiteral("飽和"), pixels(QRect(2640, 2160, 540, 285)), right);
    boxes_[Saturated] = box("txt_gm_4", pixels(QRect(3240, 2160, 900, 285)), number_format);
    label("lbl_gm_10", QStringLiteral("湿潤"), pixels(QRect(2640, 2460, 540, 285)), right);
    boxes_[Wet] = box("txt_gm_5", pixels(QRect(3240, 2460, 900, 285)), number_format);
    label("lbl_gm_11", QStringLiteral("水中"), pixels(QRect(2640, 2760, 540, 285)), right);
    boxes_[Submerged] = box("txt_gm_6", pixels(QRect(3240, 2760, 900, 285)), number_format);
    // Weights are bounded by the unit-weight domain in use and all four limits by the coordinate
    // domain; these domains supply the range words in refusals.
    for (Box k : {Saturated, Wet, Submerged})
        take_range(boxes_[k], field_domains::unit_weight_in_use());
    for (Box k : {UpperSea, UpperHarbour, LowerSea, LowerHarbour})
        take_range(boxes_[k], field_domains::kCoordinateDomain);

    auto* ok = add_button(this, QStringLiteral("cmd_gm_0"), QStringLiteral("終了"),
                          pixels(QRect(2880, 4440, 855, 375)));
    auto* cancel = add_button(this, QStringLiteral("cmd_gm_1"), QStringLiteral("取消"),
                              pixels(QRect(3840, 4440, 855, 375)));
    connect(ok, &QPushButton::clicked, this, &LayerDialog::finish);
    connect(cancel, &QPushButton::clicked, this, &LayerDialog::discard);
}

geometry::ImprovedBodyFrame LayerDialog::frame() const {
    const auto& t = in_.body_texts;
    return {number(t[LayerDialogInput::kReferenceX]), number(t[LayerDialogInput::kReferenceY]),
            number(t[LayerDialogInput::kWidth]), number(t[LayerDialogInput::kLowerLimit])};
}

void LayerDialog::fill() {
    bool deepest = false;
    // The lower limits are computed in both modes, since they are shown either way; deepest is
    // read afterwards to choose how they are shown.
    const geometry::LayerLimits lower = geometry::LowerLimitsBelow(d_, in_.slot, frame(), deepest);
    if (in_.edit) {
        const design::BlockRecord& b = d_.Blocks[in_.slot];
        const auto& o = b.Outline;
        name_->setText(QString::fromStdString(o.Name));
        boxes_[Wet]->setValue(o.WetUnitWeight);
        boxes_[Submerged]->setValue(o.SubmergedUnitWeight);
        boxes_[Saturated]->setValue(o.SaturatedUnitWeight);
        // The first two corners of the record are taken as the sea-side and harbour-side upper
        // limits.
        const geometry::LayerCorners c = geometry::ReadLayerCorners(b);
        boxes_[UpperSea]->setValue(c[0]);
        boxes_[UpperHarbour]->setValue(c[1]);
    } else {
        for (Box k : {UpperSea, UpperHarbour, Saturated, Wet, Submerged}) boxes_[k]->setValue(0);
    }
    if (!in_.edit && deepest) {
        // A new deepest layer reaches down to Dh, shown as the page shows it.
        boxes_[LowerSea]->setEnteredText(in_.body_texts[LayerDialogInput::kLowerLimit]);
        boxes_[LowerHarbour]->setEnteredText(in_.body_texts[LayerDialogInput::kLowerLimit]);
    } else {
        boxes_[LowerSea]->setValue(lower.Sea);
        boxes_[LowerHarbour]->setValue(lower.Harbour);
    }
}

void LayerDialog::notice(const QString& text) {
    exclamation(messages_, text, this);
}

void LayerDialog::finish() {
    // An edited record whose boxes still read as opened is accepted untouched, so its stored
    // figures keep full precision instead of being replaced by the rounded box values.
    if (in_.edit && unchanged()) {
        accept();
        return;
    }
    // When this returns true the dialog stays open and nothing is checked or stored.
    if (ui::RefuseUnreadableBox(this)) return;
    const geometry::ImprovedBodyFrame f = frame();
    const geometry::ImprovedLayerEntry e{name_->text().toStdString(),   boxes_[UpperSea]->value(),
                                         boxes_[UpperHarbour]->value(), boxes_[Saturated]->value(),
                                         boxes_[Wet]->value(),          boxes_[Submerged]->value()};
    // An empty string means the layer passed every check.
    const std::string refusal = geometry::CheckImprovedLayer(d_, in_.slot, e, f);
    if (!refusal.empty()) {
        // An input error names the box and the value it shows on a line of their own, and the
        // box is made current.
        const geometry::LayerRefusal r = geometry::RefusedLayerItem(d_, in_.slot, e, f);
        // Any other refusal, or an input error that names no box, is shown as the message alone.
        if (refusal != geometry::kInputErrorMessage || r.item == geometry::LayerRefusal::kNone) {
            notice(QString::fromStdString(refusal));
            return;
        }
        static constexpr Box kNamed[] = {Saturated, Wet, Submerged, UpperSea, UpperHarbour};
        // r.item indexes kNamed, whose first three entries are the weights; items from kUpperSea
        // on are the two upper limits.
        ui::NumberBox* box = boxes_[kNamed[r.item]];
        const bool weight = r.item < geometry::LayerRefusal::kUpperSea;
        QString text = QString::fromStdString(refusal) + QLatin1Char('\n') +
                       (weight ? refused_value_line(box, field_domains::unit_weight_in_use())
                               : box->fieldName() + QLatin1Char(' ') + box->messageText());
        // For an upper limit the line also gives the lower limit the value lies below, e.g. a
        // lower limit of 1.5 is shown as 1.500 through kNumberFormat.
        if (r.item >= geometry::LayerRefusal::kUpperSea) {
            text += QStringLiteral("（下限 %1 より下です）").arg(formatted(r.lower));
        }
        notice(text);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    // Store messages go through the same exclamation box; the dialog is accepted after the store
    // whatever they say.
    geometry::StoreImprovedLayer(d_, in_.slot, e, f, [this](const std::string& text) {
        notice(QString::fromStdString(text));
    });
    accept();
}

int ShowLayerDialog(design::DesignData& d, const LayerDialogInput& in,
                    ui::MessagePresenter& messages, QWidget* owner) {
    LayerDialog dialog(d, in, messages, owner);
    // Blocks until the dialog closes; the result is Accepted only through accept() in finish.
    return dialog.exec();
}

}  // namespace kostra::dialogs
