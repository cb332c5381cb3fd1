/*
 * Drives the printing window as a user would, finding controls by name and bringing their tab to
 * the front first. The window works on the fixture's settings, exam and image folder, which
 * Restart resets while the installation on disk stays. Handlers for modal windows are registered
 * before the click that opens them, and previewed pages collect in Previewed.
 */
#include "printing/schemes/suite_fixture.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include "platform/pages/ui/page_view.h"
#include "support/modal_script.h"
#include "support/windows.h"

SuiteFixture::SuiteFixture() {
    Restart();
    // Restart clears the exam's print scheme, so the exam is loaded after it.
    Context.Store().Retrieve(ExamId(20000), 0, Exam);
}

SuiteFixture::SuiteFixture(const QString& courseText) : Installed(courseText) {
    Restart();
}

PrintingWindow& SuiteFixture::Open() {
    // Assigning alone would build the new window while the old one still existed.
    Window.reset();
    Window = std::make_unique<PrintingWindow>(nullptr, Context, Settings, Random, ImageFolder, [](QWidget*) {});
    Window->show();
    return *Window;
}

void SuiteFixture::Restart() {
    Window.reset();
    ImageFolder.clear();
    Settings = StartingPrintSettings(Installed.Home());
    Exam.SetPrintScheme({});
}

void SuiteFixture::Press(const QString& name) {
    ShowTabOf(name);
    Click(*Window, name);
}

void SuiteFixture::Enter(const QString& name, const QString& text) {
    ShowTabOf(name);
    auto* list = Window->findChild<QComboBox*>(name);
    // Qt emits editingFinished on Return or loss of focus; emitting it here commits text typed
    // into an editable list without relying on either.
    if (!list || list->isEditable()) {
        TypeInto(*Window, name, text);
        if (list)
            emit list->lineEdit()->editingFinished();
        return;
    }
    // The start of an entry is enough: "Quiz" also finds "Quiz (your default)". The first match is
    // taken.
    const int index = list->findText(text, Qt::MatchStartsWith);
    ASSERT_TRUE(list->isEnabled() && index >= 0) << qPrintable(name) << " does not offer " << qPrintable(text);
    // Changing the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so it is emitted by hand.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

QString SuiteFixture::TextOf(const QString& name) const {
    const QWidget& box = Child(*Window, name);
    return box.property(qobject_cast<const QComboBox*>(&box) ? "currentText" : "text").toString();
}

bool SuiteFixture::IsChecked(const QString& name) const {
    return Child<QAbstractButton>(*Window, name).isChecked();
}

void SuiteFixture::ExpectPreview(const QString& leaveBy) {
    // The name of the button is captured by value because the handler runs after this call has
    // returned.
    ExpectModal(u"frmPreview"_qs, [=, this](QWidget& preview) {
        Previewed.push_back(Child<PageView>(preview, {}).Document());
        Click(preview, leaveBy);
    });
}

PageDocument SuiteFixture::Preview() {
    ExpectPreview();
    Press(u"cmdPreview"_qs);
    return Previewed.back();
}

void SuiteFixture::ExpectSaveAs(const QString& name, bool asDefault) {
    ExpectModal(u"frmSavePrintOpt"_qs, [=](QWidget& dialog) {
        TypeInto(dialog, u"cboPrintOpt"_qs, name);
        Child<QCheckBox>(dialog, u"chkDefaultScheme"_qs).setChecked(asDefault);
        Screenshot(dialog, u"save_scheme"_qs);
        Click(dialog, u"cmdOK"_qs);
        // A dialog still open after OK has not accepted the name, and is cancelled so that its
        // modal loop ends.
        if (dialog.isVisible())
            Click(dialog, u"cmdCancel"_qs);
    });
}

void SuiteFixture::ShowTabOf(const QString& name) {
    auto& tabs = Child<QTabWidget>(*Window, u"vstTabs"_qs);
    // A control outside the tabs leaves the current tab as it is.
    for (int tab = 0; tab < tabs.count(); ++tab) {
        if (tabs.widget(tab)->findChild<QWidget*>(name))
            tabs.setCurrentIndex(tab);
    }
}
