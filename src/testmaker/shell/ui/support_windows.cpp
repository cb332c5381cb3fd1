/*
 * Holds the windows and links for support: the About window, the live chat and the download of
 * further subjects. Host, chat address and fallback version come from the installation's settings.
 * CanDownloadSubjects tells whether the download page can be addressed, and should be asked before
 * ShowDownloadSubjects, which builds that address as it opens.
 */
#include "testmaker/shell/ui/support_windows.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include "common/installation.h"
#include "common/ui/application.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

QString WebHost(const Installation& installation) {
    return installation.Setting(u"Network"_qs, u"WebHost"_qs);
}

QLabel* MakeCopyable(const QString& text) {
    QLabel* label = MakeLabel(text);
    // Lets the user select a folder or the support contact with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

QString VersionText(const Installation& installation) {
    // The program's version, as Quovlet shows its own; the installed update level where the program has none.
    const QString program = QCoreApplication::applicationVersion();
    // With no program version and no Exe setting, the office edition reads "Version 0, office
    // edition".
    return u"Version "_qs + (program.isEmpty() ? installation.Setting(u"Edition"_qs, u"Exe"_qs, u"0"_qs) : program) +
           (installation.OfficeEdition() ? u", office edition"_qs : QString());
}

void ShowAbout(QWidget* parent, const Installation& installation) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmAbout"_qs, u"About Tovrel"_qs);
    Column{
        Row{MakeIconLabel(u":/art/tovrel.svg"_qs, 56),
            Grow(Column{MakeHeading(ProgramTitle()), MakeHint(VersionText(installation))}.Spacing(2))}
            .Spacing(16),
        Card(Form{{u"Program folder:"_qs, MakeCopyable(installation.ProgramFolder())},
                  {u"Question banks:"_qs, MakeCopyable(installation.BrandFolder())},
                  {u"For help, call:"_qs, MakeCopyable(installation.SupportContact())}}),
        ButtonRow({MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [&] { dialog.accept(); })}),
    }
        .Spacing(12)
        .AttachTo(&dialog);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
}

void OpenLiveChat(QWidget* parent, const Installation& installation) {
    const QString address = installation.Setting(u"Support"_qs, u"ChatAddress"_qs);
    if (address.isEmpty())
        MessageBox(parent, u"No live chat has been set up.  Please call %1."_qs.arg(installation.SupportContact()),
                   Icon::Information);
    else
        OpenUrl(parent, QUrl(address));
}

bool CanDownloadSubjects(const Installation& installation) {
    // An area is required as well as a host, because SubjectsPageAddress takes the first area
    // without checking that there is one.
    return !WebHost(installation).isEmpty() && !installation.Areas().empty();
}

QUrl SubjectsPageAddress(const Installation& installation) {
    QUrl page(WebHost(installation) + u"/html/DemoDownload.php"_qs);
    QUrlQuery query;
    // For a first area named Algebra the query is Step=2&Area=Algebra.
    query.setQueryItems({{u"Step"_qs, u"2"_qs}, {u"Area"_qs, installation.Areas().front().Name}});
    page.setQuery(query);
    return page;
}

void ShowDownloadSubjects(QWidget* parent, const Installation& installation) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmDownloadSubjects"_qs, u"Download Additional Subjects"_qs);
    QLabel* instruction =
        MakeParagraph(u"Further subjects are downloaded and installed from a web page."_qs, u"lblInstruction"_qs);
    instruction->setFixedWidth(420);

    const QUrl page = SubjectsPageAddress(installation);
    // Decides what the one button does. While false, a click tries to open the page; once that has
    // worked, the next click closes the window. A failed try leaves it false, so the button can be
    // pressed again.
    bool opened = false;
    QPushButton* next = MakePrimaryButton(u"btnContinue"_qs, u"Launch Downloads Web Page"_qs, {}, [&] {
        if (opened)
            return dialog.accept();
        opened = OpenUrl(&dialog, page);
        if (!opened)
            return;
        next->setText(u"Return to Tovrel"_qs);
        instruction->setText(
            u"Please wait for the subject downloads web page to load.\n\nAfter you have downloaded and "
            "installed your new subjects, press the button below to continue using your software."_qs);
    });
    Column{instruction, ButtonRow({next, MakeCancelButton(&dialog)})}.AttachTo(&dialog);
    // Ties the window to the size its content asks for, so it grows when the longer instruction
    // replaces the first.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
}
