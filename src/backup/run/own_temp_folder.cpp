/*
 * Tries the shared folder, then "run-2", "run-3" and so on, until a lock is not refused.
 */
#include "backup/run/own_temp_folder.h"

OwnTempFolder::OwnTempFolder(const QString& sharedFolder) : path_(sharedFolder) {
    for (int run = 2; lock_.emplace(path_).IsRefused(); ++run)
        path_ = sharedFolder + u"/run-%1"_qs.arg(run);
}
