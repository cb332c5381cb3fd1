#include "database/attribute_store.h"

#include <array>

#include "database/database_folder.h"

namespace {

struct AttributeRow {
    QString Key;
    QString Name;
    AttributeType Type = AttributeType::Character;
    RowPlace Place;

    static constexpr const char* TableName = "attributes";
    static constexpr TagOf<AttributeRow> ByKey{"ATTR_KEY"};

    void Map(FieldMap& fields) {
        fields.Text("attr_key", Key);
        fields.Text("name", Name);
        fields.Code("type", Type);
    }
};

/// The three value tables differ only in their names and the kind of `attr_value`.
template <AttributeType type>
struct ValueRow {
    QString Owner;
    QString OwnerId;
    QString Key;
    QString Value;
    RowPlace Place;

    static constexpr const char* TableName =
        std::array{"memoattributes", "charattributes", "enumattributes"}[static_cast<int>(type) - 1];
    static constexpr TagOf<ValueRow> ByOwnerAndKey{"PRIMARYKEY"};

    void Map(FieldMap& fields) {
        fields.Text("table_name", Owner);
        fields.Text("table_id", OwnerId);
        fields.Text("attr_key", Key);
        fields.Text("attr_value", Value);
    }
};

/// Calls `work` with a blank row of the table that holds the type's values.
template <class Work>
auto WithValueRow(AttributeType type, Work work) {
    switch (type) {
        case AttributeType::Memo: return work(ValueRow<AttributeType::Memo>());
        case AttributeType::Enumerated: return work(ValueRow<AttributeType::Enumerated>());
        default: return work(ValueRow<AttributeType::Character>());
    }
}

AttributeType TypeOfAttribute(const DatabaseFolder& folder, const QString& key) {
    const std::optional<AttributeRow> attribute =
        folder.TableOf<AttributeRow>().Find(AttributeRow::ByKey, key.toUpper());
    return attribute ? attribute->Type : AttributeType::Character;
}

}  // namespace

QStringList AttributeStore::Tables() {
    QStringList tables{QString::fromLatin1(AttributeRow::TableName)};
    for (const AttributeType type : {AttributeType::Memo, AttributeType::Character, AttributeType::Enumerated})
        WithValueRow(type, [&]<class Row>(const Row&) { tables << QString::fromLatin1(Row::TableName); });
    return tables;
}

bool AttributeStore::Define(const QString& key, const QString& name, AttributeType type) const {
    const Table<AttributeRow> attributes = folder_->TableOf<AttributeRow>();
    TableBatch batch = attributes.BeginBatch();
    const bool isNew = !attributes.Contains(AttributeRow::ByKey, key.toUpper());
    if (isNew)
        attributes.Append({key.toUpper(), name, type});
    batch.Commit();
    return isNew;
}

QString AttributeStore::Get(const QString& table, int rowId, const QString& key) const {
    return WithValueRow(TypeOfAttribute(*folder_, key), [&]<class Row>(const Row&) {
        const std::optional<Row> row =
            folder_->TableOf<Row>().Find(Row::ByOwnerAndKey, table.toLower(), QString::number(rowId), key.toUpper());
        return row ? row->Value : QString();
    });
}

void AttributeStore::Set(const QString& table, int rowId, const QString& key, const QString& value) const {
    Define(key, key, AttributeType::Character);
    WithValueRow(TypeOfAttribute(*folder_, key), [&]<class Row>(const Row&) {
        const Table<Row> values = folder_->TableOf<Row>();
        Row row{table.toLower(), QString::number(rowId), key.toUpper(), value};
        TableBatch batch = values.BeginBatch();
        if (const std::optional<Row> stored = values.Find(Row::ByOwnerAndKey, row.Owner, row.OwnerId, row.Key)) {
            row.Place = stored->Place;
            values.Update(row);
        } else {
            values.Append(row);
        }
        batch.Commit();
    });
}

void AttributeStore::SetAll(const QString& table, int rowId,
                            const std::vector<std::pair<QString, QString>>& values) const {
    const Table<AttributeRow> attributes = folder_->TableOf<AttributeRow>();
    std::array<std::vector<std::pair<QString, QString>>, 3> byType;
    {
        TableBatch batch = attributes.BeginBatch();
        for (const auto& [key, value] : values) {
            const std::optional<AttributeRow> attribute = attributes.Find(AttributeRow::ByKey, key.toUpper());
            if (!attribute)
                attributes.Append({key.toUpper(), key, AttributeType::Character});
            const AttributeType type = attribute ? attribute->Type : AttributeType::Character;
            byType[static_cast<int>(type) - 1].emplace_back(key.toUpper(), value);
        }
        batch.Commit();
    }
    for (const AttributeType type : {AttributeType::Memo, AttributeType::Character, AttributeType::Enumerated}) {
        const auto& ofType = byType[static_cast<int>(type) - 1];
        if (ofType.empty())
            continue;
        WithValueRow(type, [&]<class Row>(const Row&) {
            const Table<Row> rows = folder_->TableOf<Row>();
            TableBatch batch = rows.BeginBatch();
            for (const auto& [key, value] : ofType) {
                Row row{table.toLower(), QString::number(rowId), key, value};
                if (std::optional<Row> stored = rows.Find(Row::ByOwnerAndKey, row.Owner, row.OwnerId, row.Key)) {
                    if (stored->Value.trimmed() == value)
                        continue;
                    row.Place = stored->Place;
                    rows.Update(row);
                } else {
                    rows.Append(row);
                }
            }
            batch.Commit();
        });
    }
}

void AttributeStore::RemoveAll(const QString& table, int rowId) const {
    for (const AttributeType type : {AttributeType::Memo, AttributeType::Character, AttributeType::Enumerated}) {
        WithValueRow(type, [&]<class Row>(const Row&) {
            folder_->TableOf<Row>().DeleteAll(Row::ByOwnerAndKey, table.toLower(), QString::number(rowId));
        });
    }
}
