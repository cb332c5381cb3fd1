/*
 * Carries rows between the program's structures and the records of a table. A row type lists its
 * fields by calling a FieldMap, and three such maps do the work: one looks up the columns when the
 * codec is made, one reads for Decode and one writes for Encode. Reader and writer ignore the
 * names and take the collected fields one after another. Describe and Map must therefore name the
 * same fields in the same order, or values end up in the wrong columns.
 */
#include "database/row_codec.h"

#include <algorithm>

#include "database/database_error.h"
#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"

namespace {

using Field = RowCodec::Field;

constexpr QStringView kDateFormat = u"yyyyMMdd";

class FieldCollector final : public FieldMap {
public:
    FieldCollector(const dbf::Table& table, std::vector<Field>& fields) : table_(table), fields_(fields) {}

    void Text(const char* field, QString&) override { Add(field); }
    void Enciphered(const char* field, QString&) override { Add(field); }
    void Number(const char* field, int&) override { Add(field); }
    void Digits(const char* field, int&) override { Add(field); }
    void Flag(const char* field, bool&) override { Add(field); }
    void Date(const char* field, QDate&) override { Add(field); }
    // Applies to the next field only, as Add clears the mark when it takes it.
    FieldMap& Optional() override {
        optional_ = true;
        return *this;
    }

private:
    void Add(const char* name) {
        // A field that the table lacks gets an entry as well. Reader and writer move on one entry
        // per call, so a gap would shift all that follow.
        Field& field = fields_.emplace_back(Field{name, std::exchange(optional_, false)});
        if (const std::optional<int> position = table_.FindField(name)) {
            field.Position = *position;
            field.Type = table_.Fields()[*position].Type;
            field.Width = table_.Fields()[*position].Width;
        }
    }

    const dbf::Table& table_;
    std::vector<Field>& fields_;
    bool optional_ = false;
};

// A missing column reads as blank, and in NumberOf as 0, so a table of an older course can still
// be decoded.
QString TextOf(const dbf::Row& row, const Field& field) {
    return field.Position < 0 ? QString() : FromWindows1252(row.Text(field.Position));
}

int NumberOf(const dbf::Row& row, const Field& field) {
    return field.Position < 0 ? 0 : static_cast<int>(row.Integer(field.Position));
}

bool FlagOf(const dbf::Row& row, const Field& field) {
    const bool isLogical = field.Type == dbf::FieldType::Logical;
    return isLogical ? row.Logical(field.Position) : NumberOf(row, field) != 0;
}

QDate DateOf(const dbf::Row& row, const Field& field) {
    // 20240315 splits into 2024, 202403 % 100 = 3 and 15. Blank or unreadable text becomes 0,
    // which gives a null date.
    const int digits = TextOf(row, field).toInt();
    return QDate(digits / 10000, digits / 100 % 100, digits % 100);
}

// Every call for a field must advance next_ exactly once, even where nothing is read.
class FieldReader final : public FieldMap {
public:
    FieldReader(const dbf::Row& row, const std::vector<Field>& fields, const StringCipher& cipher)
        : row_(row), next_(fields.data()), cipher_(cipher) {}

    void Text(const char*, QString& value) override { value = TextOf(row_, *next_++); }
    void Enciphered(const char*, QString& value) override { value = cipher_.Decipher(TextOf(row_, *next_++)); }
    void Number(const char*, int& value) override { value = NumberOf(row_, *next_++); }
    void Digits(const char*, int& value) override { value = NumberOf(row_, *next_++); }
    void Flag(const char*, bool& value) override { value = FlagOf(row_, *next_++); }
    void Date(const char*, QDate& value) override { value = DateOf(row_, *next_++); }
    FieldMap& Optional() override { return *this; }

private:
    const dbf::Row& row_;
    const Field* next_;
    const StringCipher& cipher_;
};

// Mostly writes only values that differ from what the record holds. That also lets a row be saved
// to a table without one of its columns as long as the value is blank or 0, since this is how a
// missing column reads.
class FieldWriter final : public FieldMap {
public:
    FieldWriter(dbf::Record& record, const std::vector<Field>& fields, const StringCipher& cipher, const char* table)
        : record_(record), next_(fields.data()), cipher_(cipher), table_(table) {}

    void Text(const char*, QString& value) override {
        const Field& field = *next_++;
        if (value != TextOf(record_, field))
            Put(field, Storable(value));
    }

    void Enciphered(const char*, QString& value) override {
        const Field& field = *next_++;
        // The comparison is made on the plain text, so an unchanged value keeps its stored form.
        if (value == cipher_.Decipher(TextOf(record_, field)))
            return;
        // The plain text is what must be cut: enciphering may lengthen it.
        QString plain = Storable(value);
        // With a width of 10, a text of 12 characters is cut to 10, and to 9 if those 10 encipher
        // to more than 10. A single cut suffices only while enciphering adds no more than one
        // character. Memos have no such limit.
        if (field.Position >= 0 && field.Type != dbf::FieldType::Memo) {
            plain.truncate(field.Width);
            if (cipher_.Encipher(plain).size() > field.Width)
                plain.chop(1);
        }
        Put(field, cipher_.Encipher(plain));
    }

    void Number(const char*, int& value) override {
        const Field& field = *next_++;
        // In a new record an empty field already reads as 0, so without this a 0 would be left
        // blank and not written as a digit.
        const bool isNew = record_.Number() == 0 && field.Position >= 0;
        if (isNew || value != NumberOf(record_, field))
            PutNumber(field, QString::number(value));
    }

    void Digits(const char*, int& value) override {
        const Field& field = *next_++;
        // Here 0 is stored as blank and other numbers are filled up with zeros: 42 in a field of
        // width 5 becomes 00042.
        if (value != NumberOf(record_, field))
            PutNumber(field, value == 0 ? QString() : ZeroPadded(value, field.Width));
    }

    void Flag(const char* name, bool& value) override {
        // Only looks at the entry. Number advances next_ itself, so advancing here as well would
        // skip a field.
        if (next_->Type == dbf::FieldType::Logical) {
            record_.SetLogical(next_++->Position, value);
            return;
        }
        int number = value ? 1 : 0;
        Number(name, number);
    }

    void Date(const char*, QDate& value) override {
        const Field& field = *next_++;
        if (value != DateOf(record_, field))
            Put(field, value.toString(kDateFormat));
    }

    FieldMap& Optional() override { return *this; }

private:
    static QString Storable(const QString& text) {
        // Refused before the conversion, in which such characters would be lost.
        if (const QString unfit = CharactersOutsideWindows1252(text); !unfit.isEmpty())
            Refuse(u"These characters cannot be saved: %1\n\nPlease replace them and try again."_qs.arg(unfit));
        return WithCrLf(text);
    }

    void PutNumber(const Field& field, const QString& digits) {
        // Cut to the width, the digits would be a different number: 123456 would turn into 12345
        // in a field of width 5. Only character fields are checked here.
        if (field.Position >= 0 && field.Type == dbf::FieldType::Character && digits.size() > field.Width)
            Refuse(u"The number %1 is too large for the field %2 of the table %3."_qs.arg(
                digits, QLatin1StringView(field.Name), table_));
        Put(field, digits);
    }

    void Put(const Field& field, const QString& text) {
        // Reached only with a value that differs from blank or 0, so it would be lost without a
        // word if this did not throw.
        if (field.Position < 0)
            Refuse(u"This cannot be saved until the course has been upgraded: the table %1 has no field %2."_qs.arg(
                table_, QLatin1StringView(field.Name)));
        record_.SetText(field.Position, ToWindows1252(text).toStdString());
    }

    [[noreturn]] static void Refuse(const QString& message) {
        throw DatabaseError(DatabaseError::Kind::Failed, message);
    }

    dbf::Record& record_;
    const Field* next_;
    const StringCipher& cipher_;
    QLatin1StringView table_;
};

}  // namespace

RowCodec::RowCodec(const dbf::Table& table, const RowType& type, StringCipher cipher)
    : type_(type), cipher_(std::move(cipher)) {
    // Positions are looked up once, so the codec fits only rows of a table with the same fields in
    // the same order.
    FieldCollector collector(table, fields_);
    type.Describe(collector);
}

// Gives the first missing field in the order of the description, or null when there is none.
// Decode does not report such a gap but yields blanks, so it has to be asked for here.
const char* RowCodec::MissingField() const {
    const auto missing =
        std::ranges::find_if(fields_, [](const Field& field) { return field.Position < 0 && !field.Optional; });
    return missing == fields_.end() ? nullptr : missing->Name;
}

void RowCodec::Decode(const dbf::Row& stored, void* row) const {
    FieldReader reader(stored, fields_, cipher_);
    type_.Map(row, reader);
}

// The row is not const only because FieldMap takes references for both directions; the writer does
// not change it. When a value is refused, the exception leaves the fields before it already set in
// `stored`, so that record should not be saved.
void RowCodec::Encode(void* row, dbf::Record& stored) const {
    FieldWriter writer(stored, fields_, cipher_, type_.TableName);
    type_.Map(row, writer);
}
