/*
 * Lets the user pick the records of a custom backup over a series of sheets within one dialog. The
 * panels for all sheets are built once and share choice_; ShowSheet only hides and shows them, so
 * moving back and forth loses nothing. A change in one panel calls ShowChoice, which refreshes the
 * others too. Continue on the last sheet submits the choice and accepts the dialog, while Back on
 * the first rejects it.
 */
#include "backup/ui/custom_backup_page.h"

#include <QKeyEvent>

#include <algorithm>

#include "backup/ui/candidate_panel.h"
#include "backup/ui/run_messages.h"
#include "backup/ui/step_controls.h"

CustomBackupPage::CustomBackupPage(Transfer& transfer, const RunMessages& messages)
    : messages_(messages),
      choice_(transfer),
      sheets_(SheetsFor(transfer.Settings())),
      instructions_(MakeParagraph({}, u"lblInstructions"_qs)) {
    NameWindow(this, u"frmSelect"_qs, u"Custom Backup"_qs);
    Column page{MakeHeading(windowTitle()), instructions_};
    for (const TableCode kind : choice_.Kinds()) {
        // The callback refreshes every panel, hidden ones included, because picking a session here
        // can also select questions listed on a later sheet.
        panels_.push_back(new CandidatePanel(transfer, choice_, kind, [this] { ShowChoice(); }));
        page.Add(Grow(panels_.back()));
    }
    QPushButton* back = MakeButton(u"cmdBack"_qs, u"« Back"_qs, {}, [this] { Back(); });
    // Keeps Back from becoming the default button when it has the focus, so that Enter does not go
    // back.
    back->setAutoDefault(false);
    page.Add(ButtonRow({MakeContinueButton([this] { Continue(); })}, {back})).Spacing(12).AttachTo(this);
    // Has to come after the loop above, since it hides and shows the panels made there.
    ShowSheet(0);
    resize(780, 620);
}

// The panels read the choice to their last moment.
CustomBackupPage::~CustomBackupPage() {
    // The base class would delete child widgets only after choice_ is gone. A widget deleted here
    // leaves its parent, so it is not deleted a second time.
    qDeleteAll(panels_);
}

std::vector<CustomBackupPage::Sheet> CustomBackupPage::SheetsFor(const TransferSettings& settings) {
    using enum TableCode;
    // Without this flag there is one sheet, whatever TestMakerInstalled says; with it there are
    // two, or three when both are set. Each sheet needs at least one kind, because ShowSheet reads
    // kinds.front().
    if (!settings.RizodadodInstalled) {
        return {{{Exams, Questions},
                 u"Select the user-made exams and questions that you wish to back up.  If you select an exam, the "
                 "user-made questions it contains will be automatically selected for you."_qs}};
    }
    const Sheet classes{{Classes, Students},
                        u"Select the classes and students that you wish to back up.  If you select a class, the "
                        "students in that class will be automatically selected for you."_qs};
    if (!settings.TestMakerInstalled) {
        return {classes,
                {{Templates, Sessions, Questions},
                 u"Select the activities, sessions, and user-made questions that you wish to back up. If you select a "
                 "session, the user-made questions used by that session will be automatically selected for you."_qs}};
    }
    return {classes,
            {{Sessions, Exams},
             u"Select the sessions and exams that you wish to back up. If you select a session or exam, the user-made "
             "questions that it uses will be automatically selected for you."_qs},
            {{Templates, Questions}, u"Select the activities and user-made questions that you wish to back up."_qs}};
}

void CustomBackupPage::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape and so leave the page from any sheet. Here Escape steps back
    // one sheet, as the button does.
    event->key() == Qt::Key_Escape ? Back() : QDialog::keyPressEvent(event);
}

void CustomBackupPage::ShowSheet(size_t sheet) {
    sheet_ = sheet;
    const std::vector<TableCode>& kinds = sheets_[sheet].Kinds;
    instructions_->setText(sheets_[sheet].Instructions);
    // Hiding all panels first keeps those of the old and the new sheet from being visible
    // together, even for a moment.
    for (CandidatePanel* panel : panels_)
        panel->hide();
    for (CandidatePanel* panel : panels_) {
        panel->setVisible(std::ranges::find(kinds, panel->Kind()) != kinds.end());
        if (panel->Kind() == kinds.front())
            panel->setFocus();
    }
}

void CustomBackupPage::ShowChoice() {
    for (CandidatePanel* panel : panels_)
        panel->ShowChoice();
}

void CustomBackupPage::Back() {
    sheet_ == 0 ? reject() : ShowSheet(sheet_ - 1);
}

void CustomBackupPage::Continue() {
    // With three sheets, 0 and 1 move on; at 2 the test is 3 < 3, so the choice is submitted.
    if (sheet_ + 1 < sheets_.size())
        return ShowSheet(sheet_ + 1);
    messages_.Diagnose(u"Last Continue Clicked"_qs, this);
    messages_.Diagnose(u"Finished updating IDs"_qs, this);
    {
        const WaitCursor busy;
        choice_.Submit();
    }
    messages_.Diagnose(u"Finished selecting IDs"_qs, this);
    accept();
}
