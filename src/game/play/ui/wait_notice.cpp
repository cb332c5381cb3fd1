#include "game/play/ui/wait_notice.h"

#include <QFont>

#include <algorithm>

namespace {

constexpr double kNoticePoints = 15.75;
/// The box's padding and border on either side of its text.
constexpr int kPadding = 8;
constexpr int kBorder = 2;

}  // namespace

WaitNotice::WaitNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(u"lblNotice"_qs);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(
        u"background: black; color: yellow; border: %1px solid yellow; padding: %2px;"_qs.arg(kBorder).arg(kPadding));
    Grow(1);
    hide();
}

void WaitNotice::Tell(const QString& text) {
    if (this->text() == text && isHidden() == text.isEmpty())
        return;
    setText(text);
    setVisible(!text.isEmpty());
}

void WaitNotice::Grow(double factor) {
    QFont grown(u"Arial"_qs);
    grown.setPointSizeF(kNoticePoints * factor);
    grown.setBold(true);
    if (font() != grown)
        setFont(grown);
}

int WaitNotice::FitTo(int room) {
    if (isHidden())
        return 0;
    // A little slack over the text's own width, so that a line that just fits is not wrapped by rounding.
    const int wide =
        std::min(std::max(1, room), fontMetrics().horizontalAdvance(text()) + 2 * (kPadding + kBorder) + 8);
    setFixedSize(wide, heightForWidth(wide));
    return height();
}
