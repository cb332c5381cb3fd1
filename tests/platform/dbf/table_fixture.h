/*
 * Gives a test its own temporary folder, removed again afterwards, and turns thrown errors,
 * cursors and whole files into plain values that can be compared.
 */
#pragma once

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/dbf/sample_table.h"

namespace dbf {

/// A test with an empty folder of its own.
class TableFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mkdtemp(folder_.data())); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path In(const std::string& name) const { return folder_ + "/" + name; }

    std::string Bytes(const std::string& name) const {
        // Binary mode keeps the bytes as they are on the disk; a file that cannot be opened gives
        // an empty string.
        std::ostringstream bytes;
        bytes << std::ifstream(In(name), std::ios::binary).rdbuf();
        return bytes.str();
    }

private:
    // The six X's must stay at the end: mkdtemp overwrites them in place with a unique name.
    std::string folder_ = testing::TempDir() + "tables-XXXXXX";
};

/// The kind of error that `action` throws, if any.
inline std::optional<ErrorKind> FailureOf(const std::function<void()>& action) {
    // Exceptions of another type pass through and fail the test.
    try {
        action();
        return std::nullopt;
    } catch (const Error& error) {
        return error.Kind();
    }
}

inline std::vector<RecordNumber> Numbers(RowRange rows) {
    std::vector<RecordNumber> numbers;
    for (const Cursor& row : rows)
        numbers.push_back(row.Number());
    return numbers;
}

}  // namespace dbf

#define EXPECT_FAILS(statement, kind) EXPECT_EQ(dbf::FailureOf([&] { (void)(statement); }), dbf::ErrorKind::kind)
#define ASSERT_DONE(write) ASSERT_EQ(write, dbf::WriteResult::Done)
