/*
 * Walks the teacher through trees of exams, classes and sessions and writes what is ticked to a
 * zip package. In each tree the top rows are courses, known by a key made of area and course id,
 * and the records lie one or two levels below, where TickedIds collects them. The Next buttons run
 * through LeaveList, LeaveClasses and LeaveSessions, which pass over a page whose tree is empty
 * and end in ExportPackage. Sessions depend on the ticked classes, so their tree is built anew
 * whenever the class step is left. OfficeExport builds its request without the trees.
 */
#include "backup/ui/online_export_window.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>

#include "backup/export/online_package.h"
#include "backup/export/service_numbers.h"
#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

// The values are indexes into pages_, so they must follow the order of the addWidget calls in the
// constructor.
enum Page { kList = 0, kClasses = 1, kSessions = 2, kLaunch = 3 };

// A course key is AreaId * 1000 + CourseId: area 2, course 15 gives 2015, which CourseOf splits
// into 2015 / 1000 = 2 and 2015 % 1000 = 15. This needs course ids from 0 to 999.
constexpr int kCourseKeyFactor = 1000;

QTreeWidget* MakeTree(const QString& name) {
    auto* tree = new QTreeWidget;
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setMinimumHeight(260);
    return tree;
}

// Without a parent the row goes to the top level. For a followed row Qt derives the tick from its
// children and passes a click on it down to them, so ticking a course ticks what is under it.
QTreeWidgetItem* AddRow(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, int id, bool followed) {
    auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
    item->setData(0, Qt::UserRole, id);
    Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
    if (followed)
        flags |= Qt::ItemIsAutoTristate;
    item->setFlags(flags);
    item->setCheckState(0, Qt::Unchecked);
    item->setExpanded(true);
    return item;
}

/// The ids of the ticked rows at the depth, by the course key of their top row.
std::map<int, QStringList> TickedIds(const QTreeWidget& tree, int depth) {
    std::map<int, QStringList> ticked;
    // A std::function, because the lambda calls itself. The course key is handed down unchanged
    // from the top row, so a record two levels below still lands under its course.
    const std::function<void(QTreeWidgetItem*, int, int)> walk = [&](QTreeWidgetItem* item, int level, int course) {
        if (level == depth) {
            // Ids are padded to seven digits: 42 becomes "0000042". A course enters the map with
            // its first ticked row, so one without ticks is absent.
            if (item->checkState(0) == Qt::Checked)
                ticked[course].push_back(u"%1"_qs.arg(item->data(0, Qt::UserRole).toInt(), 7, 10, QChar(u'0')));
            return;
        }
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), level + 1, course);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0, tree.topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return ticked;
}

}  // namespace

// courses_ is built from options_, not from the parameter, which has been moved from by then;
// options_ must therefore stay declared before courses_. sessions_ stays empty here, as no class
// is ticked yet.
OnlineExportWindow::OnlineExportWindow(QWidget* parent, const Installation& installation, OnlineExportOptions options)
    : QDialog(parent),
      installation_(installation),
      options_(std::move(options)),
      courses_(ListOnlineChoices(installation, options_.AreaFilter, options_.CourseFilter, options_.User,
                                 options_.OfficeMode)),
      pages_(new QStackedWidget),
      exams_(MakeTree(u"tlstExams"_qs)),
      classes_(MakeTree(u"tlstClasses"_qs)),
      sessions_(MakeTree(u"tlstSessions"_qs)),
      omitContent_(MakeCheckBox(u"chkRegents"_qs, u"Do not export regents question content"_qs)) {
    NameWindow(this, u"frmTovrelTMBackup"_qs, u"Backup for TovrelTM"_qs);
    pages_->addWidget(MakeListPage());
    pages_->addWidget(MakeClassPage());
    pages_->addWidget(MakeSessionPage());
    pages_->addWidget(MakeLaunchPage());
    FillExams();
    FillClasses();
    Column{pages_}.AttachTo(this);
    resize(640, 600);
}

// The result may be null; both callers then pass over the course.
const CourseRecord* OnlineExportWindow::CourseOf(int key) const {
    return installation_.FindCourse(key / kCourseKeyFactor, key % kCourseKeyFactor);
}

QWidget* OnlineExportWindow::MakeListPage() {
    omitContent_->setVisible(options_.OfficeMode);
    // Neither button looks at the ticks: true asks for all questions of all courses, false for the
    // standards of the filtered ones.
    QPushButton* all = MakeButton(u"cmdExportAll"_qs, u"Export All"_qs, {}, [this] { OfficeExport(true); });
    QPushButton* standards = MakeButton(u"Command1"_qs, u"Export Standards"_qs, {}, [this] { OfficeExport(false); });
    all->setVisible(options_.OfficeMode);
    standards->setVisible(options_.OfficeMode);
    QWidget* page =
        Column{
            MakeParagraph(u"This utility backs up your exams to a file that you can upload to Tovrel Online. With an "
                          "account there, you can view those exams from any computer."_qs,
                          u"Label1"_qs),
            MakeHint(u"No account yet? You can sign up on the Tovrel Online web page."_qs, u"Label5"_qs),
            MakeSubheading(u"The following exams will be included in the backup file:"_qs, u"Label3"_qs),
            Grow(exams_),
            omitContent_,
            ButtonRow({MakePrimaryButton(u"cmdContinue"_qs, u"Next »"_qs, {}, [this] { LeaveList(); })},
                      {all, standards})}
            .ToWidget();
    page->setObjectName(u"vseList"_qs);
    return page;
}

QWidget* OnlineExportWindow::MakeClassPage() {
    QWidget* page = Column{
        MakeParagraph(u"If you also use the online classroom service, your classes, sessions and their results "
                      "can be imported there too."_qs,
                      u"Label2"_qs),
        MakeSubheading(u"The following classes will be included in the backup file:"_qs, u"Label6"_qs), Grow(classes_),
        ButtonRow({MakeButton(u"cmdClassBack"_qs, u"« Back"_qs, {}, [this] { pages_->setCurrentIndex(kList); }),
                   MakePrimaryButton(u"cmdClassNext"_qs, u"Next »"_qs, {}, [this] {
                       LeaveClasses();
                   })})}.ToWidget();
    page->setObjectName(u"vseClasses"_qs);
    return page;
}

QWidget* OnlineExportWindow::MakeSessionPage() {
    QWidget* page = Column{
        MakeParagraph(u"If you also use the online classroom service, your classes, sessions and their results "
                      "can be imported there too."_qs,
                      u"Label10"_qs),
        MakeSubheading(u"The following Quovlet! sessions will be included in the backup file:"_qs, u"Label7"_qs),
        Grow(sessions_),
        ButtonRow({MakeButton(u"cmdSessionBack"_qs, u"« Back"_qs, {}, [this] { pages_->setCurrentIndex(kClasses); }),
                   MakePrimaryButton(u"btnSessionNext"_qs, u"Next »"_qs, {}, [this] {
                       LeaveSessions();
                   })})}.ToWidget();
    page->setObjectName(u"vseSessions"_qs);
    return page;
}

QWidget* OnlineExportWindow::MakeLaunchPage() {
    const QString host = installation_.Setting(u"Network"_qs, u"OnlineExamHost"_qs);
    QPushButton* launch =
        MakePrimaryButton(u"cmdLaunchWeb"_qs, u"Launch Tovrel Online"_qs, u"internet-web-browser"_qs, [this, host] {
            QDesktopServices::openUrl(QUrl(u"https://%1/Pages/TovrelImport/TovrelImport.aspx"_qs.arg(host)));
            accept();
        });
    // Has to come before the page is put together, as the hint there repeats the button's tooltip.
    if (host.isEmpty())
        DisableBecause(launch, u"No address of Tovrel Online is set: upload the file there yourself."_qs);
    QWidget* page =
        Column{
            MakeParagraph(u"Click the button below to launch the Tovrel Online web page, and follow the instructions "
                          "given."_qs,
                          u"Label4"_qs),
            host.isEmpty() ? MakeHint(launch->toolTip(), u"lblNoHost"_qs) : nullptr, Stretch{}, ButtonRow({launch})}
            .ToWidget();
    page->setObjectName(u"vseLaunch"_qs);
    return page;
}

void OnlineExportWindow::FillExams() {
    for (const ListedCourse& course : courses_) {
        if (course.Exams.empty())
            continue;
        QTreeWidgetItem* top = AddRow(exams_, nullptr, course.Course.Name.trimmed(),
                                      course.Course.AreaId * kCourseKeyFactor + course.Course.CourseId, true);
        for (const ListedRecord& exam : course.Exams)
            AddRow(exams_, top, exam.Text, exam.Id, false);
    }
}

// Classes sit at depth 2, under a row for the user, which is why they are read with depth 2 and
// exams with depth 1. The number on the user's row is not read back. Without any classes the tree
// stays empty, which tells LeaveList to pass over its page.
void OnlineExportWindow::FillClasses() {
    for (const ListedCourse& course : courses_) {
        if (course.Classes.empty())
            continue;
        QTreeWidgetItem* top = AddRow(classes_, nullptr, course.Course.Name.trimmed(),
                                      course.Course.AreaId * kCourseKeyFactor + course.Course.CourseId, true);
        QTreeWidgetItem* user =
            AddRow(classes_, top, u"Classes taught by "_qs + options_.UserName, options_.User.Number(), true);
        for (const ListedRecord& row : course.Classes)
            AddRow(classes_, user, row.Text, row.Id, false);
    }
}

void OnlineExportWindow::FillSessions() {
    // After Back from the session page, leaving the classes again comes through here a second
    // time: the rows are made afresh, and session ticks set before are gone.
    sessions_->clear();
    const std::map<int, QStringList> ticked = TickedIds(*classes_, 2);
    for (const auto& [key, ids] : ticked) {
        const CourseRecord* course = CourseOf(key);
        if (!course)
            continue;
        std::set<int> classes;
        // toInt reads base 10, so the zeros added by TickedIds do not matter: "0000042" is 42
        // again.
        for (const QString& id : ids)
            classes.insert(id.toInt());
        const std::vector<ListedRecord> found =
            SessionsOfClasses(installation_, *course, options_.User, classes, options_.OfficeMode);
        if (found.empty())
            continue;
        // As in the other trees, a row's tick is that of the rows under it, which are what the package takes.
        QTreeWidgetItem* top = AddRow(sessions_, nullptr, course->Name.trimmed(), key, true);
        QTreeWidgetItem* user =
            AddRow(sessions_, top, u"Sessions given by "_qs + options_.UserName, options_.User.Number(), true);
        for (const ListedRecord& session : found)
            AddRow(sessions_, user, session.Text, session.Id, false);
    }
}

void OnlineExportWindow::ShowLaunchPage() {
    pages_->setCurrentIndex(kLaunch);
    // The window takes the small size of its last page.
    for (int page = 0; page < pages_->count(); ++page) {
        // A stacked widget asks for the room of its largest page. Pages with an ignored size drop
        // out of that, so only the launch page counts. Their policy is not set back, as the launch
        // page has no Back button.
        if (page != kLaunch)
            pages_->widget(page)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    pages_->updateGeometry();
    // Recomputes the layout at once; otherwise minimumSizeHint could still answer for the larger
    // pages.
    layout()->activate();
    resize(width(), minimumSizeHint().height());
}

// With no classes there are no sessions to offer either, so the way then leads from the exams
// straight to the save dialog.
void OnlineExportWindow::LeaveList() {
    if (classes_->topLevelItemCount() > 0)
        return pages_->setCurrentIndex(kClasses);
    LeaveClasses();
}

void OnlineExportWindow::LeaveClasses() {
    {
        // The block ends the wait cursor before the next page or the save dialog appears.
        const WaitCursor busy;
        FillSessions();
    }
    if (sessions_->topLevelItemCount() > 0)
        return pages_->setCurrentIndex(kSessions);
    LeaveSessions();
}

// A cancelled dialog or a failed write leaves the current page and its ticks in place, so Next can
// be pressed again.
void OnlineExportWindow::LeaveSessions() {
    if (ExportPackage())
        ShowLaunchPage();
}

bool OnlineExportWindow::ExportPackage() {
    const QString file = ShowSaveDialog(this, u"Save Backup File"_qs, u"Zip files (*.zip)"_qs,
                                        u"Zorvane_Backup_For_TovrelTM.zip"_qs, u"zip"_qs);
    if (file.isEmpty())
        return false;
    OnlinePackageRequest request{.OfficeMode = options_.OfficeMode, .OmitQuestionContent = omitContent_->isChecked()};
    // Merges the three trees into one choice per course folder. Each call fills another list
    // through the member pointer, so a course ticked in two trees gets one entry with both lists
    // set.
    const auto add = [&](const std::map<int, QStringList>& ticked, auto member) {
        for (const auto& [key, ids] : ticked) {
            const CourseRecord* course = CourseOf(key);
            if (!course)
                continue;
            auto found = std::ranges::find_if(request.Courses, [&](const OnlineCourseChoice& choice) {
                return choice.Course.Folder == course->Folder;
            });
            if (found == request.Courses.end()) {
                request.Courses.push_back({.Course = *course});
                // push_back may move the elements, so the iterator is taken again.
                found = request.Courses.end() - 1;
            }
            ((*found).*member) = ids;
        }
    };
    add(TickedIds(*exams_, 1), &OnlineCourseChoice::Exams);
    add(TickedIds(*classes_, 2), &OnlineCourseChoice::Classes);
    add(TickedIds(*sessions_, 2), &OnlineCourseChoice::Sessions);
    QStringList missing;
    QString problem;
    {
        const WaitCursor busy;
        problem = WriteOnlinePackage(installation_, request, file, &missing);
    }
    // Images that were not found are told one by one, but do not make the export count as failed;
    // only a problem text does.
    for (const QString& key : missing)
        MessageBox(this, u"Can not locate image '%1.*'!"_qs.arg(key), Icon::Exclamation);
    if (!problem.isEmpty()) {
        MessageBox(this, u"The backup file could not be written.\n\n"_qs + problem, Icon::Critical);
        return false;
    }
    return true;
}

// With allQuestions, every course of every area goes in, whatever the filters say. Otherwise a
// filter of -1 lets all pass, and courses without service numbers are left out: area filter 2 with
// course filter -1 takes the numbered courses of area 2.
void OnlineExportWindow::OfficeExport(bool allQuestions) {
    OnlinePackageRequest request{.OfficeMode = true, .OmitQuestionContent = omitContent_->isChecked()};
    for (const AreaRecord& area : installation_.Areas()) {
        for (const CourseRecord& course : area.Courses) {
            if (!allQuestions && ((options_.AreaFilter != -1 && area.AreaId != options_.AreaFilter) ||
                                  (options_.CourseFilter != -1 && course.CourseId != options_.CourseFilter)))
                continue;
            if (!allQuestions && GetServiceCourseNumbers(course.AreaId, course.CourseId).isEmpty())
                continue;
            request.Courses.push_back({.Course = course, .AllQuestions = allQuestions, .Standards = !allQuestions});
        }
    }
    const QString file = ShowSaveDialog(this, u"Save Backup File"_qs, u"Zip files (*.zip)"_qs,
                                        u"Zorvane_Backup_For_TovrelTM.zip"_qs, u"zip"_qs);
    if (file.isEmpty())
        return;
    QString problem;
    {
        const WaitCursor busy;
        problem = WriteOnlinePackage(installation_, request, file);
    }
    if (!problem.isEmpty())
        return MessageBox(this, u"The backup file could not be written.\n\n"_qs + problem, Icon::Critical);
    // After an export of all questions the window stays on its page.
    if (!allQuestions)
        ShowLaunchPage();
}
