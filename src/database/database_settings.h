#pragma once

#include <QString>

#include "common/cipher.h"
#include "platform/dbf/options.h"

class Installation;

/// What the database layer takes from the installation, and how it is to open tables.
struct DatabaseSettings {
    /// Not explicit: wherever settings are asked for, the installation will do.
    DatabaseSettings(const Installation& installation);

    /// For new or scratch folders: much faster, but nothing is safe from a power cut before DatabaseFolder::Sync.
    [[nodiscard]] DatabaseSettings Deferred() const;
    /// For folders that must stay as they are: nothing is created or repaired, and a missing table reads as empty.
    [[nodiscard]] DatabaseSettings ReadOnly() const;

    StringCipher Cipher;
    QString SupportContact;
    QString ReservedAccountPassword;
    QString DefaultAccountPassword;
    dbf::Options Engine;
};
