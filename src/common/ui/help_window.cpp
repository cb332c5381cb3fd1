#include "common/ui/help_window.h"

#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>

#include "common/ui/application.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

struct HelpPage {
    QString Topic;
    QString Title;
    QString Markdown;
};

std::vector<HelpPage> LoadPages() {
    std::vector<HelpPage> pages;
    for (const QFileInfo& info : QDir(u":/help"_qs).entryInfoList({u"*.md"_qs}, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        pages.push_back({info.baseName().section(u'-', 1), text.section(u'\n', 0, 0).remove(u'#').trimmed(), text});
    }
    return pages;
}

void ShowPage(QTextBrowser& browser, const HelpPage& page) {
    browser.setMarkdown(page.Markdown);
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.headingLevel() > 1 ? 16 : 0);
        format.setBottomMargin(block.next().textList() ? 4 : 10);
        format.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).setBlockFormat(format);
    }
}

// Opens the window at `wanted`. On a screen too small for that, as a projector of 800 by 600, the window takes what
// the screen leaves and the page gives way, so that the whole window, Close included, stays on the screen.
void SizeToScreen(QDialog& dialog, QTextBrowser& browser, QSize wanted) {
    if (const QScreen* screen = dialog.screen()) {
        // A window manager's title bar and frame take about this much of the screen.
        const QSize room = screen->availableGeometry().size() - QSize(8, 32);
        dialog.ensurePolished();
        const QSize over = (dialog.minimumSizeHint() - room).expandedTo({0, 0});
        browser.setMinimumSize((browser.minimumSize() - over).expandedTo({320, 240}));
        wanted = wanted.boundedTo(room);
    }
    dialog.resize(wanted);
}

}  // namespace

void ShowHelp(QWidget* parent, const QString& topic, const std::vector<HelpButton>& buttons, const DialogRun& run) {
    const std::vector<HelpPage> pages = LoadPages();
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmHelp"_qs, ProgramTitle() + u" Help"_qs);

    auto* contents = new QListWidget;
    contents->setObjectName(u"lstTopics"_qs);
    contents->setFixedWidth(220);
    auto* browser = new QTextBrowser;
    browser->setObjectName(u"txtPage"_qs);
    browser->document()->setDocumentMargin(20);
    // Room to read a page, also where the window is sized to what it asks for.
    browser->setMinimumSize(600, 520);
    QObject::connect(contents, &QListWidget::currentRowChanged, browser, [&](int row) {
        if (row >= 0)
            ShowPage(*browser, pages[row]);
    });
    for (const HelpPage& page : pages) {
        contents->addItem(page.Title);
        if (contents->count() == 1 || page.Topic.compare(topic, Qt::CaseInsensitive) == 0)
            contents->setCurrentRow(contents->count() - 1);
    }

    // The windows that the page leads to stand at the left of the foot.
    Row leads;
    for (const HelpButton& button : buttons)
        leads.Add(MakeButton(button.Name, button.Caption, {}, button.Click));
    auto* aside = new QWidget;
    leads.AttachTo(aside, 0);
    Column{
        Grow(Row{contents, Grow(browser)}),
        ButtonRow({MakePrimaryButton(u"btnClose"_qs, u"Close"_qs, {}, [&] { dialog.accept(); })}, {aside}),
    }
        .AttachTo(&dialog);
    SizeToScreen(dialog, *browser, {880, 620});
    std::ignore = RunDialog(dialog, run);
}
