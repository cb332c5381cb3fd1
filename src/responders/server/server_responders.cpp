/*
 * Keeps one record per device address in a row of slots, and finds records by address, by remote
 * number or by the teacher's mark. ByDevice makes a record when an address is first looked up, and
 * only Reset takes slots away, so the references and pointers handed out last until then. Each
 * record carries the key and refusal maps of its device's screen, while a fixed table turns typed
 * text into keys without them.
 */
#include "responders/server/server_responders.h"

#include <QHash>

std::optional<ResponderKey> ServerResponder::MappedKey(const QString& text) const {
    // Entries are stored in lower case, so the text is lowered too: "FF" finds an entry added as
    // "ff".
    const auto found = responses_.find(text.toLower());
    if (found == responses_.end())
        return std::nullopt;
    return found->second;
}

std::optional<QString> ServerResponder::RefusedResponse(const QString& text) const {
    const auto found = refused_.find(text.toLower());
    if (found == refused_.end())
        return std::nullopt;
    return found->second;
}

std::optional<QString> ServerResponder::RefusedText(const QString& text) const {
    // Calling an empty std::function would throw, so a screen without such a rule leaves here.
    if (!textRefusal_)
        return std::nullopt;
    QString why = textRefusal_(text);
    return why.isEmpty() ? std::nullopt : std::optional(std::move(why));
}

void ServerResponders::Reset() {
    // Pointers to records end here. The new slot holds no record, so Slots() gives 1 while All()
    // is empty.
    slots_.clear();
    slots_.emplace_back();
}

ServerResponder& ServerResponders::ByDevice(const QString& address) {
    for (auto& slot : slots_) {
        if (slot && slot->DeviceAddress == address)
            return *slot;
    }
    // After Reset the first device fills slot 0, and a second one finds nothing free and gets slot
    // 1.
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const auto& slot) {
        return !slot || (!slot->Assigned && slot->DeviceAddress.isEmpty());
    });
    // Growth at the end of a deque leaves references to older records valid; insertion in the
    // middle would not.
    if (free == slots_.end())
        free = slots_.emplace(slots_.end());
    free->emplace();
    (*free)->DeviceAddress = address;
    return **free;
}

ServerResponder* ServerResponders::Teacher() {
    ServerResponder* found = nullptr;
    for (auto& slot : slots_) {
        if (slot && slot->TeacherRemote)
            found = &*slot;
    }
    return found;
}

ServerResponder* ServerResponders::ByNumber(int number) {
    ServerResponder* found = nullptr;
    for (auto& slot : slots_) {
        if (slot && slot->RemoteNumber == number)
            found = &*slot;
    }
    return found;
}

bool ServerResponders::LogOut(int number) {
    bool found = false;
    for (auto& slot : slots_) {
        if (!slot || !slot->Assigned || slot->TeacherRemote || slot->RemoteNumber != number)
            continue;
        // The address stays, so ByDevice still finds this record, with its refusal, when the
        // device asks again.
        slot->Assigned = false;
        slot->RemoteNumber = 0;
        slot->StudentId = u"0"_qs;
        slot->Pressed.clear();
        slot->ClearResponseMaps();
        slot->Refusal = u"Your teacher has logged this device out.\r\n\r\n"_qs;
        found = true;
    }
    return found;
}

bool ServerResponders::IsRegistered(int number) const {
    // The teacher's device counts here, unlike in StudentsLoggedIn.
    return std::any_of(slots_.begin(), slots_.end(),
                       [number](const auto& slot) { return slot && slot->Assigned && slot->RemoteNumber == number; });
}

std::vector<ServerResponder*> ServerResponders::All() {
    std::vector<ServerResponder*> all;
    for (auto& slot : slots_) {
        if (slot)
            all.push_back(&*slot);
    }
    return all;
}

std::vector<int> ServerResponders::StudentsLoggedIn() const {
    std::vector<int> remotes;
    for (const auto& slot : slots_)
        if (slot && slot->Assigned && !slot->TeacherRemote)
            remotes.push_back(slot->RemoteNumber);
    return remotes;
}

ResponderKey KeyFromResponse(const QString& text) {
    // The lookup is case-sensitive: "t" gives Key1 but "T" gives Unknown, so text must be lowered
    // before the call.
    static const QHash<QString, ResponderKey> keys{
        {u"a"_qs, ResponderKey::Key1},     {u"1"_qs, ResponderKey::Key1},    {u"tru"_qs, ResponderKey::Key1},
        {u"t"_qs, ResponderKey::Key1},     {u"b"_qs, ResponderKey::Key2},    {u"2"_qs, ResponderKey::Key2},
        {u"fal"_qs, ResponderKey::Key2},   {u"f"_qs, ResponderKey::Key2},    {u"c"_qs, ResponderKey::Key3},
        {u"3"_qs, ResponderKey::Key3},     {u"d"_qs, ResponderKey::Key4},    {u"4"_qs, ResponderKey::Key4},
        {u"e"_qs, ResponderKey::Key5},     {u"5"_qs, ResponderKey::Key5},    {u"6"_qs, ResponderKey::Key6},
        {u"7"_qs, ResponderKey::Key7},     {u"8"_qs, ResponderKey::Key8},    {u"9"_qs, ResponderKey::Key9},
        {u"0"_qs, ResponderKey::Key0},     {u"ent"_qs, ResponderKey::Enter}, {u"clr"_qs, ResponderKey::Clear},
        {u"."_qs, ResponderKey::Point},    {u"+-"_qs, ResponderKey::Minus},  {u"-"_qs, ResponderKey::Minus},
        {u"?"_qs, ResponderKey::Question}, {u"up"_qs, ResponderKey::Up},     {u"dwn"_qs, ResponderKey::Down},
    };
    return keys.value(text, ResponderKey::Unknown);
}
