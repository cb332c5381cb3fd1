#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "database/field_map.h"
#include "database/table_key.h"

class CourseDatabase;

/// `standardmap`: the master-tree nodes onto which one state standard is mapped, and whether its mapping is finished.
struct StandardMapRow {
    StandardKey State{};
    QString MasterNodes{};  ///< Decimal node ids joined by ",", in the order they were mapped.
    int Finished = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "standardmap";
    static constexpr TagOf<StandardMapRow> ByState{"STATEID"};

    void Map(FieldMap& fields);
    bool operator==(const StandardMapRow&) const = default;
};

/// The longest list of master nodes that one state standard can hold.
inline constexpr int kLongestMasterNodeList = 120;

/// The numbers of a stored list; what is not a number, such as the marker row's course label, is passed over.
[[nodiscard]] std::vector<int> MasterNodeNumbers(const QString& list);

enum class MapResult { Mapped, AlreadyMapped, TooLong };

/// The maps of one course. Each state standard has at most one row; every write is on disk when it returns.
class StandardMap {
public:
    explicit StandardMap(const CourseDatabase& course) : course_(course) {}

    [[nodiscard]] std::optional<StandardMapRow> RowOf(StandardKey state) const;
    [[nodiscard]] std::vector<int> MasterNodesOf(StandardKey state) const;
    [[nodiscard]] bool HasMappings(StandardKey state) const;
    [[nodiscard]] bool IsMappedTo(StandardKey state, int masterNode) const;
    [[nodiscard]] bool IsFinished(StandardKey state) const;

    /// Maps the standard to the master node in place of the node's ancestors. Changes nothing when the resulting
    /// list would be too long.
    [[nodiscard]] MapResult Map(StandardKey state, int masterNode) const;
    /// Takes the master node off the standard's list. False when it was not there.
    bool Unmap(StandardKey state, int masterNode) const;
    /// Stores the finished flag of a standard that has a row. False when it has none.
    bool SetFinished(StandardKey state, bool finished) const;

    /// Every row but the marker, in stored order.
    [[nodiscard]] std::vector<StandardMapRow> Rows() const;
    /// The state standards mapped to a master node, in stored order.
    [[nodiscard]] std::vector<StandardKey> StandardsMappedTo(int masterNode) const;

private:
    void AddMarkerRow() const;

    const CourseDatabase& course_;
};

/// One line for each node of the master tree, each before its children: "id|description|states|standards", each ending
/// in CR LF.
[[nodiscard]] QString BuildMappingReport(const CourseDatabase& course);
