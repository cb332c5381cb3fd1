#include "database/table_binding.h"

#include <algorithm>
#include <stdexcept>

#include "database/database_error.h"
#include "database/table_files.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr std::size_t kTagNameLength = 10;

QString FieldList(const dbf::Table& table) {
    QString list;
    for (const dbf::FieldDefinition& field : table.Fields())
        list += FromWindows1252(field.Name) + u'|';
    return list;
}

std::string AlignedRight(std::string text, int width, char fill) {
    return text.insert(0, std::max<std::ptrdiff_t>(0, width - std::ssize(text)), fill);
}

std::string PlainText(const TableKey::Part& part) {
    if (const int* number = std::get_if<int>(&part))
        return std::to_string(*number);
    return ToWindows1252(std::get<QString>(part)).toStdString();
}

}  // namespace

TableBinding::TableBinding(dbf::Table table, const RowType& type, const DatabaseSettings& settings)
    : table_(std::move(table)),
      type_(type),
      supportContact_(settings.SupportContact),
      codec_(table_, type, settings.Cipher) {
    if (const char* missing = codec_.MissingField())
        ReportOutdated(u"field", missing, FromEnginePath(table_.Path()) + u'\n' + FieldList(table_));
    identifyingFields_ = IdentifyingFields();
}

std::string TableBinding::KeyText(const char* tag, const TableKey& key) {
    const std::vector<KeyTerm>& terms = TermsOf(tag);
    if (key.Parts().size() > terms.size())
        throw std::logic_error(std::string("more values than fields for the tag ") + tag);
    std::string text;
    for (std::size_t index = 0; index < key.Parts().size(); ++index)
        text += TermText(terms[index], key.Parts()[index]);
    return text;
}

RowPlace TableBinding::Decode(const dbf::Row& stored, void* row) const {
    codec_.Decode(stored, row);
    return PlaceOf(stored);
}

RowPlace TableBinding::PlaceOf(const dbf::Row& stored) const {
    std::size_t fingerprint = 0;
    for (const int field : identifyingFields_) {
        const std::string_view bytes = stored.Raw(field);
        fingerprint = qHashBits(bytes.data(), bytes.size(), fingerprint);
    }
    return {stored.Number(), fingerprint};
}

std::optional<dbf::Cursor> TableBinding::Locate(RowPlace place, int id) {
    const auto isWanted = [&](const dbf::Cursor& row) {
        return type_.IdTag ? row.Integer(type_.IdTag) == id : PlaceOf(row).Fingerprint == place.Fingerprint;
    };
    if (dbf::Cursor row = table_.NewCursor(); row.Go(place.RecordNumber) && !row.IsDeleted() && isWanted(row))
        return row;

    for (const dbf::Cursor& row :
         type_.IdTag ? table_.Matching(type_.IdTag, KeyText(type_.IdTag, TableKey::Of(id))) : table_.Rows()) {
        if (isWanted(row))
            return row;
    }
    return std::nullopt;
}

const std::vector<KeyTerm>& TableBinding::TermsOf(const char* tag) {
    if (const auto known = terms_.find(tag); known != terms_.end())
        return known->second;
    for (const dbf::TagDefinition& stored : table_.Tags()) {
        if (IsSameName(stored.Name, std::string_view(tag).substr(0, kTagNameLength)))
            return terms_[tag] = KeyTerms(stored.Expression);
    }
    ReportOutdated(u"tag", tag);
}

std::string TableBinding::TermText(const KeyTerm& term, const TableKey::Part& part) const {
    std::string text = PlainText(part);
    if (term.NumberWidth > 0)
        return AlignedRight(text, term.NumberWidth, ' ');

    const std::optional<int> position = table_.FindField(term.Field);
    if (!position)
        ReportOutdated(u"field", term.Field.c_str());
    const dbf::FieldDefinition& field = table_.Fields()[*position];
    if (field.Type != dbf::FieldType::Character)
        return text;

    if (const int* number = std::get_if<int>(&part)) {
        text = *number == 0 ? std::string() : AlignedRight(text, field.Width, '0');
        // Cut to the width, a number that is too long would find the rows of another.
        if (std::ssize(text) > field.Width)
            text.assign(field.Width, '*');
    }
    text.resize(field.Width, ' ');
    return text;
}

std::vector<int> TableBinding::IdentifyingFields() const {
    std::vector<int> fields;
    if (type_.IdTag)
        return fields;

    const std::vector<dbf::TagDefinition> tags = table_.Tags();
    const auto unique = std::ranges::find(tags, dbf::Uniqueness::Refuse, &dbf::TagDefinition::Unique);
    if (unique != tags.end()) {
        for (const KeyTerm& term : KeyTerms(unique->Expression)) {
            if (const std::optional<int> position = table_.FindField(term.Field))
                fields.push_back(*position);
        }
        return fields;
    }
    for (int position = 0; position < std::ssize(table_.Fields()); ++position) {
        if (table_.Fields()[position].Type != dbf::FieldType::Memo)
            fields.push_back(position);
    }
    return fields;
}

DatabaseError OutdatedTableError(const QString& supportContact, const QString& table, QStringView kind,
                                 const QString& name, const QString& details) {
    return {
        DatabaseError::Kind::Outdated,
        u"It appears your databases are not up to date. Please call %1.\n\nTable: %2 does not have the %3 %4."_qs.arg(
            supportContact, table.toUpper(), kind, name),
        details};
}

void TableBinding::ReportOutdated(QStringView kind, const char* name, const QString& details) const {
    throw OutdatedTableError(supportContact_, QString::fromLatin1(type_.TableName), kind, QString::fromLatin1(name),
                             details);
}
