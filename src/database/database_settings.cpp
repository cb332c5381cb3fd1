/*
 * Takes the settings from the installation and derives variants of them. Deferred and ReadOnly
 * each change one engine option on a copy, so the original stays as it was and the two can be
 * chained.
 */
#include "database/database_settings.h"

#include "common/installation.h"
#include "platform/system/file_layer.h"

DatabaseSettings::DatabaseSettings(const Installation& installation)
    : Cipher(installation.Cipher()),
      SupportContact(installation.SupportContact()),
      ReservedAccountPassword(installation.ReservedAccountPassword()),
      DefaultAccountPassword(installation.DefaultAccountPassword()) {
    Engine.Files = &SuiteFiles();
}

DatabaseSettings DatabaseSettings::Deferred() const {
    DatabaseSettings settings = *this;
    settings.Engine.Commits = dbf::Durability::Deferred;
    return settings;
}

DatabaseSettings DatabaseSettings::ReadOnly() const {
    DatabaseSettings settings = *this;
    settings.Engine.Mode = dbf::Access::ReadOnly;
    return settings;
}
