#pragma once

#include <QString>
#include <QTemporaryDir>

#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"

/// Prompts of a link that show nothing and answer that no server was started: the test starts its own.
class NoLinkPrompts final : public LinkPrompts {
public:
    void ShowConnecting(bool) override {}
    bool AskServerStarted() override { return false; }
};

/// The wireless server, our stand-in, on preferences in a folder of its own, and the program's link to it, which asks
/// the teacher nothing.
struct StandInServerLink {
    QTemporaryDir folder;
    const QString preferences = folder.filePath(u"server_settings.xml"_qs);
    StandInServer server{preferences};
    NoLinkPrompts prompts;
    ServerLink link{preferences, prompts};
};
