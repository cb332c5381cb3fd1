#include "testmaker/vault/administering.h"

#include <QDir>
#include <QFileInfo>

#include "common/debug_log.h"
#include "common/installation.h"
#include "platform/system/paths.h"

namespace {

const QString kGradebookSection = u"Rizodadod"_qs;

}  // namespace

bool UsesListedGradebooks(const Installation& installation) {
    return installation.Setting(kGradebookSection, u"RizodadodType"_qs) == u"BENCHMARK";
}

std::vector<InstalledGradebook> FindGradebooks(const Installation& installation) {
    std::vector<InstalledGradebook> gradebooks;
    for (const QString& listed : installation.Setting(kGradebookSection, u"RizodadodPath"_qs).split(u',')) {
        if (listed.trimmed().isEmpty())
            continue;
        const QString folder = QDir::cleanPath(ResolvePath(listed.trimmed()));
        if (PathExists(ResolvePath(folder, u"vevazivuz.oze"_qs)))
            gradebooks.push_back({QFileInfo(folder).completeBaseName().toUpper(), folder});
    }
    return gradebooks;
}

ProgramCall CallToAdminister(const ExamContext& context, ExamId exam, ExamProgram program, const QString& folder) {
    ProgramCall call;
    switch (program) {
        case ExamProgram::Game: call = {SiblingProgram(u"quovlet"_qs), {u"/Mode=HardCopy"_qs}}; break;
        case ExamProgram::NetworkTest: call = {ResolvePath(folder, u"Quenlab.exe"_qs), {u"/Mode=TovrelExam"_qs}}; break;
        case ExamProgram::Gradebook: call = {ResolvePath(folder, u"Brintel.exe"_qs), {u"/Mode=Scanner"_qs}}; break;
    }

    const CourseRecord& course = context.Course.Record();
    call.Arguments << u"/Brand="_qs + context.Home().Brand() << u"/AreaID=%1"_qs.arg(course.AreaId)
                   << u"/CourseID=%1"_qs.arg(course.CourseId) << u"/UserID="_qs + context.User.Id.Key();
    // Every local user can read a command line, so the password goes on standard input only, to outside programs too.
    call.Input = context.User.Password.toUtf8() + '\n';
    call.Arguments << u"/ExamID="_qs + exam.Key();
    if (program == ExamProgram::Game && IsDebugLogOn())
        call.Arguments << u"/LOG"_qs;
    return call;
}
