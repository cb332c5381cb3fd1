#pragma once

#include <QString>

#include <vector>

struct Drive {
    QString Name;
    QString Folder;
};

/// Where a user may keep files: the whole computer, the home folder and each attached disc or share. A drive comes
/// after any that it lies in.
std::vector<Drive> ListUserDrives();
