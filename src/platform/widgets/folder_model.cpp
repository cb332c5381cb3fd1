#include "platform/widgets/folder_model.h"

#include <QAbstractFileIconProvider>
#include <QFileSystemModel>

#include "platform/widgets/theme.h"

namespace {

class KindIcons : public QAbstractFileIconProvider {
public:
    KindIcons() : folder_(ThemeIcon(u"folder"_qs)), file_(ThemeIcon(u"text-x-generic"_qs)) {}

    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }
    QString type(const QFileInfo& info) const override { return info.isDir() ? u"Folder"_qs : u"File"_qs; }

private:
    QIcon folder_;
    QIcon file_;
};

}  // namespace

void ListWithoutReadingFiles(QFileSystemModel& model) {
    // One for every model, kept to the end of the program: the models' own threads ask it, and may outlive a window.
    static auto* const icons = new KindIcons;
    model.setIconProvider(icons);
}
