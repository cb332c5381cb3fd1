#include "platform/widgets/folder_model.h"

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFileSystemModel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// The names of the entries of the watched folder that were opened since the last call.
QStringList OpenedEntries(int watch) {
    QStringList names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0)
                names += QFile::decodeName(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    return names;
}

// A file that never ends when read, as the kernel's message log for an administrator, held the browser forever.
TEST(FolderModel, ListsAFoldersFilesByTheirKindWithoutOpeningThem) {
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Backups"_qs));
    // A name that does not tell the kind: only the content would.
    QFile notes(folder.filePath(u"notes"_qs));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("%PDF-1.4\n");
    notes.close();
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    const auto closeWatch = qScopeGuard([watch] { close(watch); });
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN), 0);

    QFileSystemModel model;
    ListWithoutReadingFiles(model);
    model.setRootPath(folder.path());
    QTRY_VERIFY(!model.type(model.index(notes.fileName())).isEmpty());
    EXPECT_EQ(model.type(model.index(notes.fileName())), u"File"_qs);
    EXPECT_EQ(model.type(model.index(folder.filePath(u"Backups"_qs))), u"Folder"_qs);
    EXPECT_FALSE(model.fileIcon(model.index(folder.filePath(u"Backups"_qs))).isNull());
    EXPECT_THAT(OpenedEntries(watch), testing::Not(testing::Contains(u"notes"_qs)));
}

}  // namespace
