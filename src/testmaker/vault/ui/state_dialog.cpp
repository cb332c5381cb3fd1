#include "testmaker/vault/ui/state_dialog.h"

#include <QListWidget>

#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "trees/tree_nodes.h"

int ChooseGoalsState(QWidget* parent, const OpenCourse& course, int current) {
    const std::vector<int> trees = GetCourseStateTreeIDs(course.Folder());
    auto* list = new QListWidget;
    list->setObjectName(u"lstStates"_qs);
    for (const int tree : trees) {
        const std::optional<StandardRow> root = course.Standards().Find(StandardRow::ByTree, tree);
        list->addItem(root ? root->Text : u"<Not Found>"_qs);
        if (tree == current || list->count() == 1)
            list->setCurrentRow(list->count() - 1);
    }

    const QString prompt = u"Please select a state for printing Goals"_qs;
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmStateSelection"_qs, prompt);
    auto* ok = MakePrimaryButton(u"btnOk"_qs, u"OK"_qs, {}, [&] { dialog.accept(); });
    Column{MakeSubheading(prompt), Grow(list), ButtonRow({ok})}.AttachTo(&dialog);
    dialog.exec();
    return list->currentRow() < 0 ? current : trees[static_cast<size_t>(list->currentRow())];
}
