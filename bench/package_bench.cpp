// Unpacking archives of many empty members, as a hostile portable activity may be: the general unpacker at two sizes,
// whose times should grow with the members and no faster, and the package unpacker's refusal of one of 60,000.

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "game/storage/activity_package.h"
#include "measure.h"
#include "platform/system/files.h"
#include "platform/system/zip_archive.h"

namespace {

/// An archive of `members` empty files.
QString ManyMembers(const QTemporaryDir& root, int members) {
    const QString empty = root.filePath(u"empty"_qs);
    WriteFileBytes(empty, {});
    std::vector<ZipEntry> entries;
    for (int n = 0; n < members; ++n)
        entries.push_back({.Name = u"member%1"_qs.arg(n), .SourcePath = empty});
    const QString archive = root.filePath(u"many%1.qvlp"_qs.arg(members));
    if (const ZipResult written = WriteZip(archive, entries); !written) {
        std::fprintf(stderr, "%s\n", qPrintable(written.Error));
        std::abort();
    }
    return archive;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir root;
    for (const int members : {2000, 8000}) {
        const QString archive = ManyMembers(root, members);
        const QString folder = root.filePath(u"out"_qs);
        const double time = MedianMilliseconds(3, [&] {
            QDir(folder).removeRecursively();
            if (!ExtractZip(archive, folder))
                std::abort();
        });
        Report(("zip_extract_" + std::to_string(members) + "_members").c_str(), time, "ms");
    }
    const QString hostile = ManyMembers(root, 60'000);
    Report("package_refuse_60000_members",
           MedianMilliseconds(3, [&] { std::ignore = UnpackActivityPackage(hostile, root.filePath(u"work"_qs)); }),
           "ms");
    return 0;
}
