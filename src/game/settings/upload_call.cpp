#include "game/settings/upload_call.h"

#include "common/installation.h"
#include "database/rows/user_rows.h"

ProgramCall OnlineUploadCall(const Installation& installation, const QString& program, const UserRow& user) {
    ProgramCall call{program};
    call.Arguments << u"Mode:TovrelTMBackup"_qs << u"Interactive:True"_qs
                   << u"AppPath:\"%1\""_qs.arg(installation.ProgramFolder()) << u"Brand:"_qs + installation.Brand()
                   << u"UserName:"_qs + user.Name.trimmed();
    call.Input = user.Password.trimmed().toUpper().toUtf8() + '\n';
    return call;
}
