/*
 * Settles which kind of responder the teacher uses, and puts the on-screen remote up where the
 * mouse was chosen. PreDetect has two paths: one only asks for a style and stores it, the other
 * offers the clickers, settles the wand's kind and opens the detection window if kind or port is
 * still unknown. Both end in TakeKind, which writes the choice to the settings shared through
 * step.Services. ShowDetectionWindow runs the same window on its own, without these conditions.
 */
#include "responders/program/ui/responder_detection.h"

#include <QDir>
#include <QFile>
#include <QScreen>

#include "common/ui/list_choice.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_settings.h"
#include "responders/serial/clicker_reader.h"
#include "responders/serial/responder_services.h"

namespace {

// The values are the row numbers of the list in AskWandKind, which casts the chosen row straight
// to this type: row 2, the H-ITT Remote, becomes Clicker. Reorder both together.
enum class WandChoice { Large = 0, Mini = 1, Clicker = 2, None = 3 };

std::optional<WandChoice> AskWandKind(const DetectionStep& step, const QString& prompt, bool withNone) {
    QStringList items{u"Large Wand"_qs, u"Mini Wand"_qs, u"H-ITT Remote"_qs};
    // Added last, so that the rows before it keep their numbers whether or not it is offered.
    if (withNone)
        items << u"No Wand"_qs;
    const std::optional<int> chosen = ChooseFromList(step.Parent,
                                                     {.Name = u"frmQMenu"_qs,
                                                      .Title = u"Virtual Wand"_qs,
                                                      .Prompt = prompt,
                                                      .ListName = u"lstMenu"_qs,
                                                      .ForTheClass = true,
                                                      .Run = step.RunChoice},
                                                     items);
    if (!chosen)
        return std::nullopt;
    return static_cast<WandChoice>(*chosen);
}

/// Applies a kind; false for no wand.
bool TakeKind(ResponderServices& services, WandChoice choice) {
    switch (choice) {
        case WandChoice::Large: services.Settings.SetKind(ResponderKind::LargeWand); return true;
        case WandChoice::Mini: services.Settings.SetKind(ResponderKind::MiniWand); return true;
        case WandChoice::Clicker:
            services.Settings.SetKind(ResponderKind::Clicker);
            // The kind alone is not enough for clickers: OpenSettings and CheckClickerSetUp look
            // for a registered reader too.
            services.Input.AddReader(
                std::make_shared<ClickerReader>(services.Hub, services.Settings.ClickerTeacherId()));
            return true;
        case WandChoice::None: return false;
    }
    return false;
}

}  // namespace

int ShowDetectionWindow(DetectionStep& step) {
    DetectionWindow window(step.Services, step.Options, step.Parent);
    step.Run(window);
    return step.Services.DetectedPort;
}

bool PreDetect(DetectionStep& step, bool onScreenOnly) {
    if (step.ServerInUse)
        return true;
    ResponderServices& services = step.Services;
    if (onScreenOnly) {
        const auto choice = AskWandKind(step, u"Which style of wand would you like?"_qs, false);
        if (choice)
            TakeKind(services, *choice);
        return choice.has_value();
    }
    const bool clickers = OfferClickers(services, step.Run, step.Parent);
    services.DetermineWandType();
    // A kind of wand stored from an earlier run, with the receiver's port stored or just found, needs no detection:
    // the teacher is asked only while either is unknown.
    const ResponderKind kind = services.Settings.Kind();
    // Both halves are needed: a large wand with stored port 0 and chosen port 3 is known, a
    // clicker never is.
    const bool known = (kind == ResponderKind::LargeWand || kind == ResponderKind::MiniWand) &&
                       (services.Settings.ReceiverPort() >= 1 || services.Ports.Chosen() >= 1);
    bool useMouse = false;
    const bool marker = QFile::exists(QDir(step.ProgramFolder).filePath(u"WAND_DETECT.SWF"_qs));
    if (!clickers && marker && !step.StudentMode && !known) {
        // A copy, so that the caller's options keep their own PicturePanel; Services is a
        // reference and stays shared.
        DetectionStep shown = step;
        shown.Options.PicturePanel = true;
        DetectionWindow window(services, shown.Options, step.Parent);
        step.Run(window);
        useMouse = window.UseMouse();
    }
    if (!useMouse)
        return true;
    std::optional<WandChoice> choice;
    switch (step.RememberedWand) {
        case 1: choice = WandChoice::Large; break;
        case 2: choice = WandChoice::Mini; break;
        case 3: choice = WandChoice::None; break;
        default: choice = AskWandKind(step, u"Would you like to use a Virtual Wand?"_qs, true);
    }
    // Cancelling here still returns true, as false is kept for the cancelled style question of
    // onScreenOnly.
    if (!choice || !TakeKind(services, *choice))
        return true;
    if (*choice == WandChoice::Clicker)
        services.MouseChosenAtDetection = false;
    if (!step.Remote)
        return true;
    step.Remote->ShowRemote();
    if (const QScreen* display = step.Remote->screen()) {
        const QRect area = display->availableGeometry();
        // QRect::right() is the last column inside, hence the 1: with columns 0 to 1919 and a
        // remote 300 wide, x is 1588, which leaves 32 free at the right.
        step.Remote->PutAt({area.right() + 1 - step.Remote->width() - 32, area.top() + 32});
    }
    step.Remote->Reset();
    return true;
}
