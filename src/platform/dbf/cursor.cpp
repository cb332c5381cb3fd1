/*
 * Moves a cursor over a table's rows, in record order or in the order of an index tag. Each move
 * runs a short-lived Walker inside the store's Attempt: it finds a candidate, passes over unwanted
 * deleted rows in Land, and ends either in Arrive, which copies row and position into the cursor,
 * or in Leave, which puts it beyond an end. The cursor keeps its key, its number and a shortcut
 * into the index, so that a later step can go on from there even after the store has changed.
 */
#include "platform/dbf/cursor.h"

#include "platform/dbf/engine/store.h"

namespace dbf {

/// One attempt at moving a cursor. The cursor changes only once the move is sure to succeed.
class Walker {
public:
    template <class Move>
    static auto Run(Cursor& cursor, Move move) {
        // The Walker is built inside the attempt, so that its lookup of the tag is covered by it
        // as well.
        return cursor.store_->Attempt([&] { return move(Walker(cursor)); });
    }

    bool ToEnd(Direction from) {
        // An empty key asks the tree for its outermost entry. A descending tag turns the direction
        // round, so its first row is the tree's last entry. An empty file contains neither record
        // 1 nor record 0, and Land then leaves the cursor beyond the end.
        if (tag_)
            return Land(Entries().Find({}, InTree(from)), from);
        return Land(from == Direction::Forward ? 1 : rows_.Count(), from);
    }

    bool Step(Direction direction) {
        // From before the first row, a step forward lands on the first row and a step backward
        // gives false; after the last row it is the other way round.
        if (cursor_.side_ != Cursor::Side::Within)
            return cursor_.side_ != Beyond(direction) && ToEnd(direction);
        // The remembered page and slot hold only while the store's revision is the same. Page 0
        // means that there is no slot to go on from, as after Go, and the place must be searched
        // for.
        if (tag_ && cursor_.shortcut_.Revision == store_.Revision() && cursor_.shortcut_.Page != 0)
            return Land(Entries().Step({cursor_.shortcut_.Page, cursor_.shortcut_.Slot}, InTree(direction)), direction);

        const Whereabouts place = store_.Trace(cursor_);
        const RecordNumber from = InTree(direction) == Direction::Forward ? place.FirstAfter : place.LastBefore;
        // The file may have become shorter. Going back from 12 when only 9 records are left starts
        // at 9; starting at 12 would look like the end at once.
        if (!tag_)
            return Land(direction == Direction::Forward ? from : std::min(from, rows_.Count()), direction);
        // An index entry is the key filled up to its full length, followed by the record number.
        // The number is what places the search correctly among rows with equal keys.
        std::string entry = cursor_.key_;
        entry.resize(Entries().Shape().Length, Entries().Shape().Padding);
        AppendEntryNumber(from, entry);
        return Land(Entries().Find(entry, InTree(direction)), direction);
    }

    bool Go(RecordNumber number) {
        // A number outside the file leaves the cursor where it was. Unlike the other moves, this
        // one does not ask Wanted, so a deleted row can be reached by its number.
        if (!rows_.Contains(number))
            return false;
        rows_.Read(number, row_);
        std::string key;
        if (tag_ && tag_->Rule().Key)
            tag_->Rule().Key->AppendKey(row_, key);
        else if (tag_)
            key = ListedKey(number);
        return Arrive(number, key, {});
    }

    SeekResult Seek(std::string_view text, Direction direction, bool exact) {
        if (!tag_)
            throw Error(ErrorKind::NoSuchTag, rows_.Fields()->Path(), "a cursor in record order cannot seek");
        const int length = Entries().Shape().Length;
        // For an exact search, empty text becomes a single space: append takes the bool as a count
        // of 1 or 0.
        const std::string padded = exact ? std::string(text).append(text.empty(), ' ') : std::string(text);
        std::string key = tag_->Rule().KeyFromText(padded);
        // An exact key is filled up to the full length, so with a length of 10 the key "Ann" gets
        // seven padding characters and no longer matches "Anna". A soft key stays a prefix and is
        // only cut when too long.
        if (exact || std::ssize(key) > length)
            key.resize(length, Entries().Shape().Padding);

        const Position at = Entries().Find(key, InTree(direction));
        // Only the fetch matters here, not the row it reads. It must come before Land, because
        // both use the same row buffer and the cursor copies from it on arrival.
        if (!at || !Entries().Entry(at).starts_with(key))
            CheckOtherNeighbour(at, Opposite(InTree(direction)));
        const bool landed = Land(at, direction);
        cursor_.sought_ = std::move(key);
        // The row landed on is compared, not the entry first found: passing over deleted rows may
        // have led beyond the last matching key, which makes the result Nearest.
        return !landed ? SeekResult::None : cursor_.Matches() ? SeekResult::Found : SeekResult::Nearest;
    }

    // Returns false so that a failed move can end with it. The key and the sought text are kept;
    // only the side, the number and the row's bytes are reset.
    static bool Leave(Cursor& cursor, Direction direction) {
        cursor.side_ = Beyond(direction);
        cursor.number_ = 0;
        cursor.bytes_ = cursor.layout_->BlankRow();
        return false;
    }

private:
    explicit Walker(Cursor& cursor)
        : cursor_(cursor), store_(*cursor.store_), rows_(store_.Rows()), row_(store_.RowBuffer()) {
        if (cursor.tag_.empty())
            return;
        const bool known = cursor.shortcut_.Revision == store_.Revision();
        // The tag's number is reused while the revision stands; after a change it may point
        // elsewhere, so the tag is found again by name.
        tagNumber_ = known ? cursor.shortcut_.Tag : store_.RequireTag(cursor.tag_);
        tag_ = &store_.Index().Tags()[tagNumber_];
    }

    static Cursor::Side Beyond(Direction direction) {
        return direction == Direction::Forward ? Cursor::Side::AfterLast : Cursor::Side::BeforeFirst;
    }

    const Tree& Entries() const { return tag_->Entries(); }
    Direction InTree(Direction direction) const {
        return tag_ && tag_->Rule().Descending ? Opposite(direction) : direction;
    }
    // Judges the row buffer, so the candidate must have been read into it first.
    bool Wanted() const { return cursor_.deleted_ == DeletedRows::Include || row_.front() != kDeletedMark; }

    /// If a key is missing only because its entry is damaged, that entry lies on one side of the gap.
    void CheckOtherNeighbour(Position at, Direction side) {
        // With no entry found, the gap lies past the end of the tree, and its only neighbour is
        // the outermost entry on the other side.
        if (const Position other = at ? Entries().Step(at, side) : Entries().Find({}, side))
            tag_->Fetch(other, row_);
    }

    std::string ListedKey(RecordNumber number) const {
        // Walks the index from its start until the number turns up, so the cost grows with the
        // index. A record that is not listed gives an empty key.
        for (Position at = Entries().Find({}, Direction::Forward); at; at = Entries().Step(at, Direction::Forward)) {
            if (NumberOfEntry(Entries().Entry(at)) == static_cast<std::uint32_t>(number))
                return std::string(KeyOfEntry(Entries().Entry(at)));
        }
        return {};
    }

    bool Land(RecordNumber number, Direction direction) {
        for (; rows_.Contains(number); number += direction == Direction::Forward ? 1 : -1) {
            rows_.Read(number, row_);
            if (Wanted())
                return Arrive(number, {}, {});
        }
        return Leave(cursor_, direction);
    }

    bool Land(Position at, Direction direction) {
        for (; at; at = Entries().Step(at, InTree(direction))) {
            const RecordNumber number = tag_->Fetch(at, row_);
            if (Wanted())
                return Arrive(number, KeyOfEntry(Entries().Entry(at)), at);
        }
        return Leave(cursor_, direction);
    }

    bool Arrive(RecordNumber number, std::string_view key, Position at) {
        // Successful moves all end here, so bytes, number, side, key and shortcut change together
        // and describe the same row.
        cursor_.bytes_.assign(row_);
        cursor_.number_ = number;
        cursor_.numbering_ = rows_.Numbering();
        cursor_.side_ = Cursor::Side::Within;
        cursor_.key_ = key;
        cursor_.shortcut_ = {store_.Revision(), tagNumber_, at.Page, at.Slot};
        return true;
    }

    Cursor& cursor_;
    Store& store_;
    DataFile& rows_;
    std::string& row_;
    const Tag* tag_ = nullptr;
    int tagNumber_ = 0;
};

// The base class is initialised before store_, so it can still read the fields from the parameter
// that is moved from next.
Cursor::Cursor(std::shared_ptr<Store> store, std::string_view tag, DeletedRows deleted)
    : Row(store->Fields()), store_(std::move(store)), tag_(tag), deleted_(deleted) {
    if (!tag_.empty() && !store_->FindTag(tag_))
        store_->Attempt([&] { store_->RequireTag(tag_); });
}

bool Cursor::Top() {
    return Walker::Run(*this, [](Walker walker) { return walker.ToEnd(Direction::Forward); });
}

bool Cursor::Bottom() {
    return Walker::Run(*this, [](Walker walker) { return walker.ToEnd(Direction::Backward); });
}

bool Cursor::Next() {
    return Walker::Run(*this, [](Walker walker) { return walker.Step(Direction::Forward); });
}

bool Cursor::Previous() {
    return Walker::Run(*this, [](Walker walker) { return walker.Step(Direction::Backward); });
}

bool Cursor::Skip(int count) {
    // Stops at the first step that fails: Skip(3) with two rows left ends after the last row and
    // gives false. Skip(0) moves nothing and tells whether the cursor is on a row.
    while (count > 0 && Next())
        --count;
    while (count < 0 && Previous())
        ++count;
    return OnRow();
}

bool Cursor::Go(RecordNumber number) {
    return Walker::Run(*this, [&](Walker walker) { return walker.Go(number); });
}

bool Cursor::Seek(const Key& key) {
    // A nearest row does not count as a hit: the cursor is then moved after the last row instead
    // of staying on a neighbour.
    return SeekSoft(key) == SeekResult::Found || Walker::Leave(*this, Direction::Forward);
}

bool Cursor::SeekExact(const Key& key) {
    const auto seek = [&](Walker walker) { return walker.Seek(key.Text(), Direction::Forward, true); };
    return Walker::Run(*this, seek) == SeekResult::Found || Walker::Leave(*this, Direction::Forward);
}

SeekResult Cursor::SeekSoft(const Key& key) {
    return Walker::Run(*this, [&](Walker walker) { return walker.Seek(key.Text(), Direction::Forward, false); });
}

SeekResult Cursor::SeekLast(const Key& key) {
    return Walker::Run(*this, [&](Walker walker) { return walker.Seek(key.Text(), Direction::Backward, false); });
}

bool Cursor::Matches() const {
    // A prefix test, so after a soft search for "Ann" the key "Anna" matches too. An empty sought
    // text matches every key.
    return key_.starts_with(sought_);
}

bool Cursor::SeekNext() {
    // When the next row no longer matches, the result is false but the cursor stays on that row.
    return Next() && Matches();
}

bool Cursor::SeekPrevious() {
    return Previous() && Matches();
}

Record Cursor::Read() const {
    // The row is located again and read from the store, rather than taken from the bytes that the
    // cursor holds.
    return store_->Attempt([&] { return store_->Read(store_->Locate(*this)); });
}

std::string Cursor::MemoText(int position) const {
    return OnRow() ? store_->Attempt([&] { return store_->ReadMemo(store_->Locate(*this), position); }) : "";
}

}  // namespace dbf
