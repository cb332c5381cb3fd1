#pragma once

#include "database/database_error.h"
#include "platform/dbf/error.h"

/// The table engine's error in words for a teacher.
DatabaseError ToDatabaseError(const dbf::Error& error);

/// Runs `work`, and throws any error of the table engine as a DatabaseError.
template <class Work>
decltype(auto) TranslatingErrors(Work&& work) {
    try {
        return work();
    } catch (const dbf::Error& error) {
        throw ToDatabaseError(error);
    }
}
