/*
 * Shows a grid of tiles and lights the one belonging to the remote whose press arrives. TakePress
 * turns a press into a tile number, 0 for the teacher and the keypad number for the others, and
 * hands it to Light, which both colours the tile and stores the state that IsLit reads. Some keys
 * of the teacher's remote also clear the tiles or close the window. The hub and the settings are
 * kept by reference and asked at a press, so they must outlive the window.
 */
#include "responders/ui/wand_tester_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"

namespace {

// Tile 0 is the teacher's, 1 to 50 are the students'. With 13 columns tile 50 falls in row 3,
// column 11, both counted from 0.
constexpr int kTiles = 51;
constexpr int kColumns = 13;
const QColor kWaiting{128, 0, 0};
const QColor kArrived{0, 150, 0};

}  // namespace

WandTesterWindow::WandTesterWindow(const ResponderHub& hub, const ResponderSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Dialog), hub_(hub), settings_(settings) {
    NameWindow(this, u"frmWandTester"_qs, u"Quovlet! Wand Tester"_qs);
    auto* grid = new QGridLayout;
    grid->setSpacing(kControlSpacing);
    for (int tile = 0; tile < kTiles; ++tile) {
        auto* label = new QLabel(tile == 0 ? u"T"_qs : QString::number(tile));
        label->setObjectName(u"vseTester%1"_qs.arg(tile));
        label->setAlignment(Qt::AlignCenter);
        // Without this a child label leaves its background unpainted, and the colour set by Light
        // would not show.
        label->setAutoFillBackground(true);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        // The class reads its tiles from across the room.
        SetScaledFont(*label, font.pointSizeF() * 1.2);
        SetScaledFixedSize(*label, {44, 44});
        label->setAccessibleName(tile == 0 ? tr("Teacher's remote") : tr("Remote %1").arg(tile));
        grid->addWidget(label, tile / kColumns, tile % kColumns);
        // Light looks the label up in tiles_, so it has to be stored first.
        tiles_.push_back(label);
        Light(tile, false);
    }
    auto* tilesPanel = new QWidget;
    tilesPanel->setLayout(grid);
    QPushButton* clear = MakeButton(u"btnClear"_qs, u"&Clear"_qs, u"edit-clear"_qs, [this] { ClearTiles(); });
    QPushButton* back = MakeButton(u"btnBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { close(); });
    Column{
        MakeParagraph(u"Press any key on a wand to test its connection. Press Clear on the teacher wand to reset  the "
                      u"utility. Press Back to return to the help menu."_qs,
                      u"Label1"_qs),
        Card(tilesPanel),
        ButtonRow({clear, back}),
    }
        .AttachTo(this);
    // Everything in it grows with the class's screen, as the screens behind it do.
    GrowWithScreenOf(*this, parent);
}

void WandTesterWindow::Light(int tile, bool lit) {
    QLabel* label = tiles_[tile];
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, lit ? kArrived : kWaiting);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setProperty("lit", lit);
}

bool WandTesterWindow::IsLit(int tile) const {
    return tiles_.at(tile)->property("lit").toBool();
}

void WandTesterWindow::ClearTiles() {
    for (int tile = 0; tile < kTiles; ++tile)
        Light(tile, false);
}

PressResult WandTesterWindow::TakePress(const AnswerPress& press) {
    if (IsKeyboardEscape(press)) {
        // The close waits for the event loop, so the caller gets its result while the window is
        // still open.
        QTimer::singleShot(0, this, &QWidget::close);
        return PressResult::Acted();
    }
    int tile = press.Keypad;
    const bool teachers = IsTeachersPress(press, hub_.TeacherKeypad());
    // Every key lights its remote's tile, which stays lit: a second press shows nothing new, but is taken.
    if (!teachers && (tile < 0 || tile >= kTiles))
        return PressResult::Refused(u"no tile for keypad %1"_qs.arg(tile));
    // The teacher's press has skipped the range check, since tile 0 replaces its keypad number.
    if (teachers) {
        if (press.Key == ResponderKey::Left) {
            QTimer::singleShot(0, this, &QWidget::close);
            return PressResult::Acted();
        }
        // On a mini wand key 3 does the work of Clear. The code then goes on to light tile 0, so
        // after clearing the teacher's own tile is lit at once.
        if (press.Key == ResponderKey::Clear ||
            (press.Key == ResponderKey::Key3 && settings_.Kind() == ResponderKind::MiniWand))
            ClearTiles();
        tile = 0;
    }
    if (tile >= 0 && tile < kTiles)
        Light(tile, true);
    return PressResult::Acted();
}
