/*
 * Two radio buttons and a list choose which category tree is in force, and type_ records the kind.
 * A change of kind, whether from a click, a list pick or code, ends in Select, which raises the
 * signals. Init has to run first, because the availability flags it sets decide what
 * SetCurrentTreeType and StateOnly do.
 */
#include "trees/ui/family_tree_selector.h"

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "trees/tree_nodes.h"

bool FillStandardTreesCombo(QComboBox& combo, const CourseDatabase& course, int tree) {
    const std::vector<TreeName> trees = GetStateTrees(course);
    // clear and addItem move the current index, which would otherwise reach listeners as if a tree
    // had been picked.
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (const TreeName& state : trees)
        combo.addItem(state.Name, state.Tree);
    if (trees.empty())
        combo.addItem(u"[No Standards Installed]"_qs, 0);
    // findData gives -1 for a tree that is not listed, and max turns that into 0, the first row.
    combo.setCurrentIndex(std::max(0, combo.findData(tree)));
    combo.setEnabled(!trees.empty());
    return !trees.empty();
}

FamilyTreeSelector::FamilyTreeSelector(const OpenCourse& course, QWidget* parent)
    : QWidget(parent),
      course_(course),
      title_(u"Zorvane Classification"_qs),
      classification_(MakeRadioButton(u"optClassificationTree"_qs, title_)),
      state_(MakeRadioButton(u"optStateTree"_qs, {})),
      stateTrees_(MakeComboBox(u"cboStateTree"_qs)) {
    setObjectName(u"ftsSelector"_qs);
    state_->setAccessibleName(u"State standards"_qs);
    stateTrees_->setAccessibleName(u"State standards"_qs);
    // A long name must not set the width of the whole column.
    classification_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    stateTrees_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    stateTrees_->setMinimumContentsLength(12);
    Column{classification_, Row{state_, Grow(stateTrees_)}.Spacing(6)}.Spacing(4).AttachTo(this, 0);

    const auto selects = [this](TreeType type) {
        return [this, type](bool checked) {
            // Switching toggles both buttons; the one going off must not select its own kind
            // again.
            if (checked)
                RunCommand([&] { SetCurrentTreeType(type); });
        };
    };
    connect(classification_, &QRadioButton::toggled, this, selects(TreeType::Classification));
    connect(state_, &QRadioButton::toggled, this, selects(TreeType::State));
    // activated comes from the user only. A pick made while the classification tree is current
    // raises TreeIDChanged twice, once for the kind and once for the tree.
    connect(stateTrees_, &QComboBox::activated, this, [this] {
        RunCommand([&] {
            SetCurrentTreeType(TreeType::State);
            emit StandardTreeComboClick();
            emit TreeIDChanged();
        });
    });
}

void FamilyTreeSelector::Init(int lastStateTree, TreeType preferred) {
    hasStateTree_ = FillStandardTreesCombo(*stateTrees_, course_, lastStateTree);
    const auto root = FindNode(course_, {kClassificationTree, kRootNode});
    hasClassification_ = root.has_value();
    if (root)
        title_ = root->Text.trimmed();
    // A single & in a button's text marks a shortcut key, so "Reading & Writing" is set as
    // "Reading && Writing"; title_ keeps the plain form.
    classification_->setText(QString(title_).replace(u'&', u"&&"_qs));
    classification_->setEnabled(hasClassification_);
    state_->setEnabled(hasStateTree_);

    // Select is called directly because type_ starts as Classification, and SetCurrentTreeType
    // would then return without raising the signals for that choice.
    if (IsAvailable(preferred))
        Select(preferred);
    else if (hasClassification_ || hasStateTree_)
        Select(hasClassification_ ? TreeType::Classification : TreeType::State);
    else
        ReportNoTrees(u"\n"_qs);
}

void FamilyTreeSelector::StateOnly() {
    if (!hasStateTree_)
        return ReportNoTrees(u"\n\n"_qs);
    classification_->hide();
    SetCurrentTreeType(TreeType::State);
}

void FamilyTreeSelector::ReportNoTrees(const QString& gap) {
    const QString contact = u"Please call %1."_qs.arg(course_.Home().SupportContact());
    MessageBox(this, u"No category trees found."_qs + gap + contact, Icon::Critical);
}

bool FamilyTreeSelector::IsAvailable(TreeType type) const {
    return type == TreeType::State ? hasStateTree_ : hasClassification_;
}

TreeType FamilyTreeSelector::CurrentTreeType() const {
    return type_;
}

void FamilyTreeSelector::SetCurrentTreeType(TreeType type) {
    if (type != type_ && IsAvailable(type))
        Select(type);
}

void FamilyTreeSelector::Select(TreeType type) {
    // type_ is set before setChecked, which raises toggled at once: the handler's
    // SetCurrentTreeType must find the kind already current, or the signals would go out twice.
    type_ = type;
    (type == TreeType::State ? state_ : classification_)->setChecked(true);
    emit StandardTreeOptionButtonClick();
    emit TreeIDChanged();
}

int FamilyTreeSelector::CurrentTreeID() const {
    return type_ == TreeType::Classification ? kClassificationTree : CurrentStateTreeID();
}

int FamilyTreeSelector::CurrentStateTreeID() const {
    return stateTrees_->currentData().toInt();
}

QString FamilyTreeSelector::StateTreeTitle() const {
    return stateTrees_->currentText();
}
