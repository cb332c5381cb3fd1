#include "backup/ui/import_results_window.h"

#include <QFontDatabase>

#include "backup/transfer/transfer_observer.h"
#include "backup/ui/step_controls.h"

namespace {

QListWidget* ListOf(const QString& name, const QStringList& lines) {
    QListWidget* list = MakeTextList(name);
    list->addItems(lines);
    list->setMinimumHeight(60);
    return list;
}

LayoutItem NameCard(const QString& title, const QStringList& names) {
    return Grow(Card(title, ListOf(u"lst"_qs + title, names)));
}

LayoutItem QuestionCard(const ImportPreview& preview) {
    QStringList lines;
    for (const auto& [id, newId] : preview.Questions) {
        if (!preview.Held.contains(id))
            lines << id.Key() + u"       ->        "_qs + newId.Key();
    }
    QListWidget* list = ListOf(u"lstMappedQuests"_qs, lines);
    // The ids of one row line up with those of the next only in letters of one width.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(list->font().pointSizeF());
    list->setFont(font);
    return Grow(Card(u"Questions"_qs, Column{MakeHint(u"Original Question ID   -> New Question ID"_qs), Grow(list)}));
}

}  // namespace

ImportResultsWindow::ImportResultsWindow(QWidget* parent, const ImportPreview& preview) : QDialog(parent) {
    // Shown before anything is imported, for the teacher to go on or not.
    NameWindow(this, u"frmResults"_qs, u"Results"_qs);
    QPushButton* cancel = MakeButton(u"cmdCancel"_qs, u"Cancel"_qs, {}, [this] { reject(); });
    QPushButton* proceed = MakePrimaryButton(u"cmdContinue"_qs, u"&Continue »"_qs, {}, [this] { accept(); });
    Column{
        MakeParagraph(u"The following data will be imported into "_qs + preview.DestinationFolder, u"lblMessage"_qs),
        Grow(Grid{
            {QuestionCard(preview), NameCard(u"Exams"_qs, preview.Exams)},
            {NameCard(u"Classes"_qs, preview.Classes), NameCard(u"Sessions"_qs, preview.Sessions)},
            {NameCard(u"Students"_qs, preview.Students), NameCard(u"Activities"_qs, preview.Activities)},
        }),
        ButtonRow({proceed}, {cancel}),
    }
        .AttachTo(this);
    // Going on writes into the course, so a stray Enter must not: only Continue does.
    proceed->setAutoDefault(false);
    cancel->setDefault(true);
    cancel->setFocus();
    resize(660, 660);
}
