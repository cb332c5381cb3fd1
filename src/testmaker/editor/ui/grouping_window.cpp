#include "testmaker/editor/ui/grouping_window.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QRadioButton>

#include "common/ui/message_box.h"
#include "database/course_database.h"
#include "platform/system/failure.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/markup/markup_text.h"
#include "testmaker/editor/bank_filing.h"

namespace {

/// Reads a question's texts only when its row is drawn.
class GroupingModel : public QAbstractTableModel {
public:
    enum Field { kGroup, kQuestion, kDescription, kText, kFieldCount };

    explicit GroupingModel(const CourseDatabase& course) : course_(course), lines_(ListByGroups(course)) {}

    void Reload() {
        std::vector<GroupingLine> lines = ListByGroups(course_);
        beginResetModel();
        lines_ = std::move(lines);
        endResetModel();
    }

    const GroupingLine& At(int row) const { return lines_.at(static_cast<size_t>(row)); }

    std::optional<int> Find(Field field, int number) const {
        for (int row = 0; row < rowCount({}); ++row) {
            if ((field == kGroup ? At(row).Group.Number() : At(row).Question.Number()) == number)
                return row;
        }
        return std::nullopt;
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex&) const override { return kFieldCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const QStringList kCaptions{u"Descript ID"_qs, u"Question ID"_qs, u"Description"_qs, u"Question"_qs};
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? kCaptions.value(section) : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const GroupingLine& line = At(index.row());
        if (role == Qt::DisplayRole)
            return TextOf(line, index.column());
        if (role == Qt::BackgroundRole && line.Shade != GroupingShade::None)
            return ColorOf(line.Shade);
        if (role == Qt::ForegroundRole && line.Shade != GroupingShade::None)
            return QColor(line.Shade == GroupingShade::LightGroup ? Qt::black : Qt::white);
        return {};
    }

private:
    static QColor ColorOf(GroupingShade shade) {
        if (shade == GroupingShade::Archived)
            return {127, 127, 127};
        return {0, shade == GroupingShade::DarkGroup ? 150 : 225, 0};
    }

    QString TextOf(const GroupingLine& line, int field) const {
        if (field == kGroup)
            return line.Group.IsBlank() ? QString() : line.Group.Key();
        if (field == kQuestion)
            return line.Question.Key();
        try {
            const Question question = course_.Bank().Find(line.Question).value_or(Question());
            return MarkupToListText(field == kDescription ? question.Description.Text : question.Text).simplified();
        } catch (const Failure& failure) {
            return MessageOf(failure);
        }
    }

    const CourseDatabase& course_;
    std::vector<GroupingLine> lines_;
};

class GroupingWindow : public QDialog {
public:
    GroupingWindow(QWidget* parent, const CourseDatabase& course) : QDialog(parent), course_(course), model_(course) {
        NameWindow(this, u"frmGroupingSuite"_qs, u"Grouping Suite"_qs);
        grid_->setObjectName(u"flexQuestions"_qs);
        grid_->setModel(&model_);
        StyleAsList(grid_);
        grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid_->horizontalHeader()->setSectionResizeMode(GroupingModel::kDescription, QHeaderView::Stretch);
        grid_->horizontalHeader()->setSectionResizeMode(GroupingModel::kText, QHeaderView::Stretch);
        search_->setAccessibleName(u"Number to find"_qs);
        connect(search_, &QLineEdit::textChanged, this, [this] { Search(); });
        connect(byQuestion_, &QRadioButton::toggled, this, [this] { Search(); });

        Column{
            Card(Row{Stretch{}, byQuestion_, MakeRadioButton(u"optDescriptID"_qs, u"&Descript ID"_qs), search_,
                     Stretch{}}),
            Grow(grid_),
            ButtonRow({MakeButton(u"btnClose"_qs, u"Close"_qs, {}, [this] { accept(); })}, {group_, archive_}),
        }
            .AttachTo(this);
        // Both work on the highlighted questions, so they wait for one.
        const auto showButtons = [this] {
            const bool any = grid_->selectionModel()->hasSelection();
            group_->setEnabled(any);
            archive_->setEnabled(any);
        };
        connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, showButtons);
        connect(&model_, &QAbstractItemModel::modelReset, this, showButtons);
        showButtons();
        for (QPushButton* button : findChildren<QPushButton*>())
            button->setAutoDefault(false);
        resize(1000, 680);
        setWindowState(Qt::WindowMaximized);
    }

private:
    void Search() {
        bool isNumber = false;
        const double number = search_->text().toDouble(&isNumber);
        if (isNumber)
            ScrollTo(byQuestion_->isChecked() ? GroupingModel::kQuestion : GroupingModel::kGroup,
                     RoundHalfToEven(number));
        else
            ColorSearchBox(Qt::white, Qt::black);
    }

    void ScrollTo(GroupingModel::Field field, int number) {
        const std::optional<int> row = model_.Find(field, number);
        grid_->scrollTo(model_.index(row.value_or(0), 0), QAbstractItemView::PositionAtTop);
        ColorSearchBox(row ? QColor(0, 180, 0) : QColor(240, 0, 45), Qt::white);
    }

    void ColorSearchBox(const QColor& ground, const QColor& text) {
        QPalette colors = search_->palette();
        colors.setColor(QPalette::Base, ground);
        colors.setColor(QPalette::Text, text);
        search_->setPalette(colors);
        QFont bold = search_->font();
        bold.setBold(true);
        search_->setFont(bold);
    }

    std::vector<QuestionId> SelectedQuestions() const {
        QModelIndexList rows = grid_->selectionModel()->selectedRows();
        std::sort(rows.begin(), rows.end());
        std::vector<QuestionId> questions;
        for (const QModelIndex& row : rows)
            questions.push_back(model_.At(row.row()).Question);
        return questions;
    }

    void Group() {
        const std::vector<QuestionId> questions = SelectedQuestions();
        if (questions.empty())
            return;
        const DescriptionId target = course_.Bank().GroupOf(questions.front());
        if (target.IsBlank())
            return MessageBox(this, u"Cannot group the questions. Descript ID is 0."_qs, Icon::Critical, u"oh no"_qs);
        GroupQuestions(course_, questions, target);
        MessageBox(this, u"Questions have been grouped successfuly."_qs, Icon::Exclamation, u"Yep"_qs);
        model_.Reload();
        ScrollTo(GroupingModel::kGroup, target.Number());
    }

    void Archive() {
        const std::vector<QuestionId> questions = SelectedQuestions();
        if (questions.empty())
            return;
        ArchiveQuestions(course_, questions);
        MessageBox(this, u"Question(s) Archived."_qs, Icon::Information, u"Success"_qs);
        model_.Reload();
    }

    const CourseDatabase& course_;
    GroupingModel model_;
    QTableView* grid_ = new QTableView;
    QRadioButton* byQuestion_ = MakeRadioButton(u"optQuestionID"_qs, u"&Question ID"_qs, true);
    QLineEdit* search_ = MakeLineEdit(u"txtQuestionID"_qs);
    QPushButton* group_ = MakeButton(u"btnGroup"_qs, u"&Group"_qs, u"object-group"_qs, [this] { Group(); });
    QPushButton* archive_ = MakeButton(u"btnArchive"_qs, u"&Archive"_qs, u"archive-insert"_qs, [this] { Archive(); });
};

}  // namespace

void ShowGroupingSuite(QWidget* parent, const CourseDatabase& course) {
    GroupingWindow(parent, course).exec();
}
