/*
 * Builds one labelled list per question from a fixed table and selects the answer stored for it.
 * The table's type number ties each row to its stored answer, both when the window reads it and
 * when OK writes it back. The window keeps a reference to the installation, which must outlive it.
 */
#include "game/look/ui/stored_messages_window.h"

#include <QComboBox>
#include <QFormLayout>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"

namespace {

struct StoredMessage {
    int Type;
    QString Caption;
    // Each caption goes with the value stored for it. Value 0 comes first, since loading and
    // storing both treat index 0 as no remembered answer.
    std::vector<std::pair<QString, int>> Choices;
};

const std::vector<StoredMessage>& StoredMessages() {
    static const std::vector<StoredMessage> messages{
        {1,
         u"Default Virtual Wand"_qs,
         {{u"Ask me each time"_qs, 0}, {u"Large Wand"_qs, 1}, {u"Mini Wand"_qs, 2}, {u"No Wand"_qs, 3}}},
        {2, u"Use Rennaissance Remotes"_qs, {{u"Ask me each time"_qs, 0}, {u"Yes"_qs, 1}, {u"No"_qs, 2}}},
    };
    return messages;
}

}  // namespace

StoredMessagesWindow::StoredMessagesWindow(QWidget* parent, const Installation& installation)
    : QDialog(parent), installation_(installation) {
    NameWindow(this, u"frmStoredMsg"_qs, u"Quovlet!"_qs);
    auto* form = new QFormLayout;
    for (const StoredMessage& message : StoredMessages()) {
        QComboBox* choices = MakeComboBox(u"cboOptions%1"_qs.arg(rows_.size()));
        for (const auto& [caption, value] : message.Choices)
            choices->addItem(caption, value);
        const int stored = GetStoredDefaultButton({&installation_, message.Type});
        // A stored value that the list lacks gives -1 from findData, which becomes 0: a stored 3
        // for type 2, whose values end at 2, shows "Ask me each time".
        choices->setCurrentIndex(std::max(choices->findData(stored), 0));
        QLabel* label = MakeLabel(message.Caption + u':', u"lblMessageName%1"_qs.arg(rows_.size()));
        label->setBuddy(choices);
        form->addRow(label, choices);
        rows_.push_back({message.Type, choices});
    }
    Column{MakeHint(u"The answers that you asked the program to remember, instead of asking each time."_qs), form,
           Row{Stretch{}, MakePrimaryButton(u"cmdSave"_qs, u"&OK"_qs, {}, [this] { Store(); }),
               MakeButton(u"cmdCancel"_qs, u"&Cancel"_qs, {}, [this] { reject(); })}}
        .AttachTo(this);
    SetScaledMinimumSize(*this, {440, 0});
    // It opens from the settings, which grow with the class's screen; it grows with them.
    ScaleForScreenOf(*this, parent);
}

void StoredMessagesWindow::Store() {
    for (const Choice& row : rows_) {
        const int value = row.Choices->currentIndex() <= 0 ? 0 : row.Choices->currentData().toInt();
        // The first failure ends the loop and leaves the window open; rows before it are already
        // stored.
        if (!StoreDefaultButton({&installation_, row.MessageType}, value)) {
            MessageBox(this, u"The answers could not be stored in MessageBoxDefaults.ini."_qs, Icon::Exclamation);
            return;
        }
    }
    accept();
}
