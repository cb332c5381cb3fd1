#include "common/ui/help_window.h"

#include <QDir>
#include <QListWidget>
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
    dialog.resize(880, 620);
    std::ignore = RunDialog(dialog, run);
}
