#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/tree_list.h"
#include "platform/widgets/window_stack.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

/// Tells `seen` of each event of one type that reaches `watched`.
class EventWatch : public QObject {
public:
    EventWatch(QObject& watched, QEvent::Type type, std::function<void()> seen) : type_(type), seen_(std::move(seen)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

void FillTree(QStandardItemModel& model) {
    for (int unit = 1; unit <= 40; ++unit) {
        auto* item = new QStandardItem(u"Unit %1"_qs.arg(unit));
        item->appendRow(new QStandardItem(u"Topic %1"_qs.arg(unit)));
        model.appendRow(item);
    }
}

TEST(Theme, ContrastFollowsLightnessAndTheReadableTextIsTheFartherOfBlackAndWhite) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    // Figures as the usual contrast checkers give them.
    for (const Case& c : {Case{Qt::black, Qt::white, 21.0}, Case{Qt::white, Qt::black, 21.0},
                          Case{QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, Case{Qt::blue, Qt::black, 2.44},
                          Case{QColor(0x33, 0x5c, 0xd6), QColor(0x33, 0x5c, 0xd6), 1.0}})
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01)
            << c.a.name().toStdString() << " " << c.b.name().toStdString();
    for (const auto& [ground, text] :
         {std::pair{QColor(Qt::yellow), QColor(Qt::black)}, std::pair{QColor(0, 0, 96), QColor(Qt::white)},
          std::pair{QColor(0, 255, 0), QColor(Qt::black)}, std::pair{QColor(0, 0, 255), QColor(Qt::white)},
          std::pair{QColor(200, 200, 0), QColor(Qt::black)}})
        EXPECT_EQ(ReadableTextOn(ground), text) << ground.name().toStdString();
    // A team's colour on black: kept where it reads, else lightened just enough, keeping its hue.
    EXPECT_EQ(ReadableShade(Qt::yellow, Qt::black), QColor(Qt::yellow));
    for (const QColor& dark : {QColor(Qt::blue), QColor(0x80, 0, 0), QColor(0x80, 0, 0x80)}) {
        const QColor shade = ReadableShade(dark, Qt::black);
        EXPECT_GE(ContrastRatio(shade, Qt::black), kReadableContrast) << dark.name().toStdString();
        EXPECT_LT(ContrastRatio(shade, Qt::black), 6.0) << "no lighter than it needs to be";
        EXPECT_EQ(shade.hue(), dark.hue());
    }
    // The correct answer's dark green on the blue and red answer bars: a green that reads, not a pale grey-green.
    for (const QColor& bar : {QColor(0, 0, 255), QColor(255, 0, 0)}) {
        const QColor shade = VividShade(QColor(0, 100, 0), bar);
        EXPECT_GE(ContrastRatio(shade, bar), kReadableContrast) << bar.name().toStdString();
        EXPECT_NEAR(shade.hslHue(), 120, 2) << bar.name().toStdString();
        EXPECT_GE(shade.hslSaturation(), 200) << shade.name().toStdString() << " on " << bar.name().toStdString();
    }
    EXPECT_EQ(VividShade(Qt::yellow, Qt::black), QColor(Qt::yellow));
}

TEST(WindowStack, AWindowOutlivesBeingCoveredByAnother) {
    for (const auto beneath : {WindowStack::Beneath::Hide, WindowStack::Beneath::Disable}) {
        QStringList owners;
        WindowStack stack({.Opened = {}, .CameToTop = [&](QWidget& top, QObject& answering) {
                               owners << top.objectName() + u':' + answering.objectName();
                           }});
        QWidget outer;
        outer.setObjectName(u"outer"_qs);
        auto* inner = new QWidget;
        inner->setObjectName(u"inner"_qs);
        // What answers for the inner window's remote input is kept with it, and forgotten once it is gone.
        auto* presses = new QObject(inner);
        presses->setObjectName(u"presses"_qs);
        WindowStack::SetAnswering(*inner, presses);
        auto* gone = new QObject;
        WindowStack::SetAnswering(outer, gone);
        delete gone;
        EXPECT_EQ(&WindowStack::AnsweringFor(outer), &outer);

        ExpectModal(u"outer"_qs, [&](QWidget&) {
            stack.Run(*inner, beneath);
            EXPECT_TRUE(outer.isVisible() && outer.isEnabled());
            QTimer::singleShot(10, &outer, &QWidget::hide);
        });
        ExpectModal(u"inner"_qs, [&](QWidget&) {
            EXPECT_FALSE(outer.isVisible() && outer.isEnabled());
            inner->deleteLater();
        });
        stack.Run(outer, beneath);

        EXPECT_FALSE(outer.isVisible());
        EXPECT_EQ(owners.join(u' '), u"outer:outer inner:presses outer:outer"_qs);
        EXPECT_EQ(stack.Top(), nullptr);
    }
}

// A journey, as a teacher, types into a window only once it stands on the screen with the keyboard: each window is told
// so once it has come to the top, the one beneath again as the one above it goes.
TEST(WindowStack, EachWindowIsToldOnShowWithTheKeyboardEachTimeItComesToTheTop) {
    QStringList told;
    WindowStack stack({.Opened = {}, .CameToTop = {}, .OnShowWithTheKeyboard = [&told](QWidget& window) {
                           told << window.objectName();
                       }});
    QWidget outer;
    outer.setObjectName(u"outer"_qs);
    QWidget inner;
    inner.setObjectName(u"inner"_qs);
    ExpectModal(u"outer"_qs, [&](QWidget&) {
        QTRY_COMPARE(told, QStringList{u"outer"_qs});
        stack.Run(inner, WindowStack::Beneath::Disable);
        QTRY_COMPARE(told, (QStringList{u"outer"_qs, u"inner"_qs, u"outer"_qs}));
        outer.hide();
    });
    ExpectModal(u"inner"_qs, [&](QWidget&) {
        QTRY_COMPARE(told, (QStringList{u"outer"_qs, u"inner"_qs}));
        EXPECT_TRUE(inner.isActiveWindow());
        inner.hide();
    });
    stack.Run(outer, WindowStack::Beneath::Disable);
    EXPECT_EQ(told.size(), 3) << "told once each time";
}

// A menu over a page that no stack runs: without this, the page's buttons opened menu after menu beneath it. The
// page keeps its look, so that a game's question does not fade while the teacher's menu is open. A window that hides
// what is beneath it shields its owner too: a poll's bar, closed under the question chooser opened from it, went
// while the chooser's loop still ran over it.
TEST(WindowStack, TheFirstWindowShieldsItsOwnerFromInputUntilItHasGone) {
    for (const auto beneath : {WindowStack::Beneath::Hide, WindowStack::Beneath::Disable}) {
        WindowStack stack;
        QWidget page;
        auto* button = new QPushButton(u"Tools"_qs, &page);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        page.show();
        QWidget companion;
        companion.show();
        auto* menu = new QWidget(&page, Qt::Tool);
        menu->setObjectName(u"menu"_qs);

        ExpectModal(u"menu"_qs, [&](QWidget&) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(page.isEnabled()) << "as it looks";
            EXPECT_TRUE(WindowStack::IsCovered(page));
            EXPECT_FALSE(WindowStack::IsCovered(companion));
            menu->hide();
        });
        stack.Run(*menu, beneath);
        EXPECT_FALSE(WindowStack::IsCovered(page));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
    }
}

// Beside the owner stand windows that the class reads, as a game's chart, which the owner owns, or a question's window,
// which merely stands beside it: under a teacher's menu they take no clicks either, but keep their look, whichever of
// them the menu was opened from. A window that stands beside nothing of the owner's is left as it is.
TEST(WindowStack, TheWindowsBesideTheOwnerAreShieldedWithIt) {
    for (const int openedFrom : {0, 1, 2}) {
        WindowStack stack;
        QWidget page;
        page.setObjectName(u"page"_qs);
        QWidget chart(&page, Qt::Window);
        chart.setObjectName(u"chart"_qs);
        QWidget question;
        question.setObjectName(u"question"_qs);
        WindowStack::SetBeside(question, page);
        QWidget elsewhere;
        std::map<QWidget*, int> clicks;
        std::vector<std::pair<QWidget*, QPushButton*>> buttons;
        for (QWidget* window : {&page, &chart, &question, &elsewhere}) {
            auto* button = new QPushButton(u"Close"_qs, window);
            QObject::connect(button, &QPushButton::clicked, [&clicks, window] { ++clicks[window]; });
            buttons.emplace_back(window, button);
            window->show();
        }
        QWidget* const family[] = {&page, &chart, &question};
        SCOPED_TRACE("opened from the " + family[openedFrom]->objectName().toStdString());
        auto* menu = new QWidget(family[openedFrom], Qt::Tool);
        menu->setObjectName(u"menu"_qs);

        ExpectModal(u"menu"_qs, [&](QWidget&) {
            for (const auto& [window, button] : buttons) {
                QTest::mouseClick(button, Qt::LeftButton);
                EXPECT_TRUE(window->isEnabled()) << "keeps its look";
            }
            for (QWidget* window : family) {
                EXPECT_EQ(clicks[window], 0) << window->objectName().toStdString();
                EXPECT_TRUE(WindowStack::IsCovered(*window)) << window->objectName().toStdString();
            }
            EXPECT_EQ(clicks[&elsewhere], 1);
            menu->hide();
        });
        stack.Run(*menu, WindowStack::Beneath::Disable);
        for (const auto& [window, button] : buttons) {
            EXPECT_FALSE(WindowStack::IsCovered(*window));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        EXPECT_EQ(clicks[&chart], 1);
        EXPECT_EQ(clicks[&question], 1);
        delete menu;
    }
}

// A click at a window held off, greyed, beneath a box modal to the program is told once, refused for the box, whether
// or not the window is shielded too. The window manager gives that window the keyboard on the click, which it does
// not take: the box on top has it back, and the teacher's Escape reaches it. The window manager's own activation, as
// before it closes the program's window at the teacher's command, is left as it is.
TEST(WindowStack, AClickOnAWindowHeldOffGivesTheKeyboardBackToTheWindowOnTop) {
    for (const bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "clicked" : "activated by the window manager alone");
        QStringList told;
        WindowStack stack({.Opened = {}, .CameToTop = {}, .ClickKeptOff = [&told](QWidget& at, QWidget& over) {
                               told << at.objectName() + u" under "_qs + over.objectName();
                           }});
        QWidget program;
        program.show();
        QWidget chart(&program, Qt::Window);
        QWidget other;
        for (QWidget* window : {&chart, &other}) {
            auto* button = new QPushButton(u"Start"_qs, window);
            button->setObjectName(window == &chart ? u"btnChart"_qs : u"btnStart"_qs);
            window->show();
        }
        auto* box = new QWidget(&program, Qt::Dialog);
        box->setObjectName(u"box"_qs);
        box->setWindowModality(Qt::ApplicationModal);

        ExpectModal(u"box"_qs, [&](QWidget&) {
            const auto active = [](const QWidget* window) {
                return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
            };
            EXPECT_TRUE(active(box));
            EXPECT_FALSE(other.isEnabled());
            EXPECT_FALSE(chart.isEnabled());
            if (clicked) {
                QTest::mouseClick(chart.findChild<QPushButton*>(), Qt::LeftButton);
                QTest::mouseClick(other.findChild<QPushButton*>(), Qt::LeftButton);
                EXPECT_EQ(told.join(u", "_qs), u"btnChart under box, btnStart under box"_qs);
            }
            // As the window manager does on the click: the window has the keyboard for a moment.
            bool handedOn = false;
            EventWatch watch(other, QEvent::WindowActivate, [&handedOn] { handedOn = true; });
            other.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&handedOn] { return handedOn; }, 5000));
            if (clicked) {
                EXPECT_TRUE(active(box)) << "the box on top has the keyboard again";
            } else {
                // What the activation set going has run once a call queued after it has.
                bool settled = false;
                QTimer::singleShot(0, [&settled] { settled = true; });
                EXPECT_TRUE(QTest::qWaitFor([&settled] { return settled; }, 5000));
                QCoreApplication::processEvents();
                EXPECT_EQ(QApplication::activeWindow(), &other) << "the window manager's to close";
            }
            box->hide();
        });
        stack.Run(*box, WindowStack::Beneath::Disable);
    }
}

// So does a click at a stack's window greyed beneath the next, as a menu beneath the statistics that it opened.
TEST(WindowStack, AClickOnTheWindowGreyedBeneathTheNextGivesTheKeyboardToThatOne) {
    QStringList told;
    WindowStack stack({.Opened = {}, .CameToTop = {}, .ClickKeptOff = [&told](QWidget& at, QWidget& over) {
                           told << at.objectName() + u" under "_qs + over.objectName();
                       }});
    QWidget page;
    page.show();
    auto* menu = new QWidget(&page, Qt::Tool);
    menu->setObjectName(u"menu"_qs);
    auto* button = new QPushButton(u"Done"_qs, menu);
    button->setObjectName(u"btnDone"_qs);
    auto* results = new QWidget(menu, Qt::Window);
    results->setObjectName(u"results"_qs);
    const auto active = [](const QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
    };
    ExpectModal(u"menu"_qs, [&](QWidget&) { stack.Run(*results, WindowStack::Beneath::Disable); });
    ExpectModal(u"results"_qs, [&](QWidget&) {
        EXPECT_TRUE(active(results));
        EXPECT_FALSE(menu->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(told.join(u", "_qs), u"btnDone under results"_qs);
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isActiveWindow(); }, 5000));
        EXPECT_TRUE(active(results)) << "the window on top has the keyboard again";
        results->hide();
        menu->hide();
    });
    stack.Run(*menu, WindowStack::Beneath::Disable);
}

// A box modal to the program over a page of the program's window, as over a game's page, holds off every other window,
// greyed, but the window of that page keeps its look, as under a menu: the class still reads its question and answers
// beneath the box. A box over a window of its own greys that window, as the toolkit's modality would.
TEST(WindowStack, AModalBoxOverAPageKeepsThePagesLookAndHoldsOffTheOthers) {
    for (const bool overAPage : {true, false}) {
        SCOPED_TRACE(overAPage ? "over a page" : "over a window");
        WindowStack stack;
        QWidget program;
        auto* page = new QWidget(&program);
        auto* button = new QPushButton(u"Tools"_qs, page);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        program.show();
        QWidget other;
        other.show();
        auto* box = new QWidget(overAPage ? page : &program, Qt::Dialog);
        box->setObjectName(u"box"_qs);
        box->setWindowModality(Qt::ApplicationModal);

        ExpectModal(u"box"_qs, [&](QWidget&) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(program.isEnabled(), overAPage) << "the page keeps its look";
            EXPECT_TRUE(WindowStack::IsCovered(program) || !program.isEnabled());
            EXPECT_FALSE(other.isEnabled()) << "another window waits, greyed";
            box->hide();
        });
        stack.Run(*box, WindowStack::Beneath::Disable);
        EXPECT_TRUE(other.isEnabled());
        EXPECT_TRUE(program.isEnabled());
        EXPECT_FALSE(WindowStack::IsCovered(program));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
    }
}

// The page beneath the stack, where a game's class goes on answering, is what the first window stands over: the page it
// was opened over, or the one set for it, whatever stands above it; nothing once the stack is empty.
TEST(WindowStack, ThePageCoveredIsTheOneTheFirstWindowStandsOver) {
    WindowStack stack;
    QWidget program;
    auto* page = new QWidget(&program);
    program.show();
    auto* menu = new QWidget(page, Qt::Tool);
    menu->setObjectName(u"menu"_qs);
    auto* box = new QWidget(menu, Qt::Tool);
    box->setObjectName(u"box"_qs);
    ExpectModal(u"menu"_qs, [&](QWidget&) {
        EXPECT_EQ(stack.CoveredPage(), page);
        stack.Run(*box, WindowStack::Beneath::Disable);
        menu->hide();
    });
    ExpectModal(u"box"_qs, [&](QWidget&) {
        EXPECT_EQ(stack.CoveredPage(), page) << "not the menu beneath the box";
        box->hide();
    });
    stack.Run(*menu, WindowStack::Beneath::Disable);
    EXPECT_EQ(stack.CoveredPage(), nullptr);

    // A window that the program's window owns, shown over the page; once the page has gone, over its own parent.
    for (const bool pageGone : {false, true}) {
        QWidget guide(&program, Qt::Tool);
        guide.setObjectName(u"guide"_qs);
        WindowStack::SetStandsOver(guide, page);
        if (pageGone)
            delete std::exchange(page, nullptr);
        ExpectModal(u"guide"_qs, [&](QWidget&) {
            EXPECT_EQ(stack.CoveredPage(), pageGone ? &program : page);
            guide.hide();
        });
        stack.Run(guide, WindowStack::Beneath::Disable);
    }
}

// The dialogs of shared windows run as the program says, but modally over a window that is modal itself, and
// modally in a program that says nothing.
TEST(WindowStack, ADialogOfASharedWindowRunsAsTheProgramSays) {
    WindowStack stack;
    SetProgramDialogRun([&stack](QDialog& dialog) { stack.Run(dialog, WindowStack::Beneath::Disable); });
    QDialog shared;
    shared.setObjectName(u"shared"_qs);
    ExpectModal(u"shared"_qs, [](QWidget& dialog) {
        EXPECT_TRUE(WindowStack::IsRunning(dialog));
        EXPECT_FALSE(dialog.isModal());
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(RunProgramDialog(shared), QDialog::Accepted);

    QDialog modal;
    modal.setObjectName(u"modal"_qs);
    ExpectModal(u"modal"_qs, [&shared](QWidget& over) {
        ExpectModal(u"shared"_qs, [](QWidget& dialog) {
            EXPECT_FALSE(WindowStack::IsRunning(dialog));
            static_cast<QDialog&>(dialog).reject();
        });
        EXPECT_EQ(RunProgramDialog(shared), QDialog::Rejected);
        static_cast<QDialog&>(over).accept();
    });
    modal.exec();

    SetProgramDialogRun({});
    ExpectModal(u"shared"_qs, [](QWidget& dialog) {
        EXPECT_FALSE(WindowStack::IsRunning(dialog));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(RunProgramDialog(shared), QDialog::Accepted);
}

// A dialog that goes with its owner while it runs, as a file chooser over a window closed meanwhile, was not answered,
// whatever it held as it went.
TEST(WindowStack, ADialogGoneWithItsOwnerWhileItRunsIsRejected) {
    auto* owner = new QWidget;
    auto* dialog = new QDialog(owner);
    EXPECT_EQ(RunDialog(*dialog,
                        [owner](QDialog& running) {
                            running.accept();
                            delete owner;
                        }),
              QDialog::Rejected);
}

// Long work of a shared window, such as printing, runs in the caller's loop with its progress window on top of the
// program's stack: the windows beneath take no input but keep their look, the companions stay usable, and all is as
// it was once the work is done, or has thrown.
TEST(WindowStack, LongWorkIsHeldOnTopOfTheStackAsTheProgramSays) {
    WindowStack stack;
    SetProgramWorkRun([&stack](QWidget& window, const std::function<void()>& work) { stack.Hold(window, work); });
    const auto runGone = qScopeGuard([] { SetProgramWorkRun({}); });
    QWidget page;
    auto* button = new QPushButton(u"Print"_qs, &page);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    page.show();
    QWidget companion;
    companion.show();
    WindowStack::SetCompanion(companion);
    QDialog progress(&page);
    progress.setObjectName(u"frmProgress"_qs);
    progress.setModal(true);
    const auto work = [&] {
        progress.show();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(page.isEnabled()) << "as it looks";
        EXPECT_TRUE(stack.Holding());
        EXPECT_EQ(stack.Top(), &progress);
        EXPECT_FALSE(WindowStack::IsCovered(companion));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the companion would be held off too";
        progress.hide();
    };
    RunProgramWork(progress, work);
    EXPECT_FALSE(stack.Holding());
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_TRUE(progress.isModal());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    EXPECT_THROW(RunProgramWork(progress, [] { throw std::runtime_error("no printer"); }), std::runtime_error);
    EXPECT_FALSE(stack.Holding());
    EXPECT_FALSE(WindowStack::IsCovered(page));

    // A program that says nothing runs the work as it is, its window modal.
    SetProgramWorkRun({});
    RunProgramWork(progress, [&] {
        EXPECT_FALSE(stack.Holding());
        progress.show();
        EXPECT_EQ(QApplication::activeModalWidget(), &progress);
        progress.hide();
    });
}

TEST(TreeList, ScrollsOnlyWhatIsOutOfView) {
    QStandardItemModel model;
    FillTree(model);
    TreeList tree(u"tree"_qs);
    tree.setModel(&model);
    ShowWindow(tree);

    const QModelIndex topic = tree.FindItem(u"Topic 20"_qs, Qt::DisplayRole);
    EXPECT_TRUE(TreeList::IsDescendantOf(topic, model.index(19, 0)));
    EXPECT_FALSE(TreeList::IsDescendantOf(topic, {}));
    tree.ScrollIntoView(topic);
    tree.ScrollIntoView(model.index(20, 0));
    EXPECT_EQ(tree.indexAt({5, 5}), topic);
}

TEST(Layout, AWindowOfEveryControlGetsItsMnemonicsAndIcons) {
    QStandardItemModel model;
    FillTree(model);
    QDialog dialog;
    auto* tree = new TreeList(u"tree"_qs);
    tree->setModel(&model);
    tree->expand(model.index(0, 0));
    auto* table = new QTableView;
    table->setModel(&model);
    StyleAsList(table);
    table->selectRow(1);
    auto* tabs = new QTabWidget;
    tabs->addTab(Column{Split(Qt::Horizontal, {tree, Grow(table, 2)})}.ToWidget(8), u"Questions"_qs);
    tabs->addTab(new QWidget, u"Summary"_qs);
    Row colors;
    for (int color = 0; color < 6; ++color) {
        QPushButton* button = MakeButton({}, u"Print"_qs, u"document-print"_qs);
        SetButtonColor(button, static_cast<ButtonColor>(color));
        colors.Add(button);
    }
    Column{
        MakeHeading(u"Save Exam"_qs),
        MakeHint(u"The exam goes into the vault of this course."_qs),
        Row{Card(u"Details"_qs, Form{{u"&Name:"_qs, MakeLineEdit({}, u"Midterm"_qs)},
                                     {u"&Copies:"_qs, Row{MakeSpinBox(u"copies"_qs, 1, 9, 2), Stretch{}}},
                                     {u"&Scheme:"_qs, MakeComboBox({}, {u"Default"_qs})}}),
            Card(u"Options"_qs, Grid{{MakeCheckBox({}, u"Key"_qs, true), MakeCheckBox({}, u"Sheet"_qs)},
                                     {MakeRadioButton({}, u"One"_qs, true), MakeRadioButton({}, u"Two"_qs)}})},
        Grow(tabs),
        colors,
        ButtonRow({MakePrimaryButton(u"save"_qs, u"&Save"_qs, u"document-save"_qs), MakeCancelButton(&dialog)},
                  {MakeButton({}, u"Help"_qs, u"help-contents"_qs), MakeIconButton({}, u"Up"_qs, u"go-up"_qs)}),
    }
        .AttachTo(&dialog);
    ShowWindow(dialog);

    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(Child(dialog, u"copies"_qs).hasFocus());
    EXPECT_FALSE(Child<QPushButton>(dialog, u"save"_qs).icon().pixmap(16).isNull());
    Screenshot(dialog, u"controls"_qs);
}

}  // namespace
