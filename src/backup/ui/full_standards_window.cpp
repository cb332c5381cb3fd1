/*
 * Compares the names in many standards tables with those in a reference table and lets the user
 * settle each mismatch. One button drives it all: each click of Continue takes up the pending
 * correction, if there is one, and checks on until the next mismatch or the end. pending_ carries
 * the state between clicks, as an index into the entries of names_. Changes are applied once a
 * check finds no mismatch.
 */
#include "backup/ui/full_standards_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "platform/system/numbers.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

FullStandardsWindow::FullStandardsWindow(QWidget* parent, const Installation& installation)
    : QDialog(parent),
      names_(installation),
      referencePath_(
          MakeLineEdit(u"txtFullStandardsPath"_qs, installation.Setting(u"InHouse"_qs, u"FullStandardsFolder"_qs))),
      standardsPath_(
          MakeLineEdit(u"txtStandardsPath"_qs, installation.Setting(u"InHouse"_qs, u"StandardsTablesFolder"_qs))),
      recurse_(MakeCheckBox(u"chkRecurse"_qs, u"Look in subfolders"_qs, true)),
      offset_(MakeLineEdit(u"txtOffset"_qs, u"0"_qs)),
      message_(MakeParagraph(u"Choose the location of the fullstandards.dbf, and the location of the standard.dbf "
                             "files. The fullstandard.dbf will be updated to match the names in the standard.dbf "
                             "files."_qs,
                             u"lblMessage"_qs)),
      shortName_(MakeLineEdit(u"txtShortName"_qs)),
      fullName_(MakeLineEdit(u"txtStandard"_qs)),
      continue_(MakePrimaryButton(u"cmdContinue"_qs, u"Start"_qs, {}, [this] { Continue(); })) {
    NameWindow(this, u"frmUpdateFullStandards"_qs, u"Full Standard Sync Utility"_qs);
    shortName_->setReadOnly(true);
    // The full name can be edited only while a mismatch is pending; Continue switches the box on
    // and off.
    fullName_->setEnabled(false);
    const auto browse = [this](QLineEdit* box) {
        // box is captured by value, since the button outlives this constructor. Its name is built
        // from the box's, as in txtStandardsPathBrowse.
        return MakeButton(box->objectName() + u"Browse"_qs, u"Browse..."_qs, u"folder-open"_qs, [this, box] {
            const QString folder = BrowseForFolder(this, u"Select Folder"_qs, box->text());
            // An empty result leaves the path already in the box untouched.
            if (!folder.isEmpty())
                box->setText(folder);
        });
    };
    Column{
        Form{{u"Location of fullstandards.dbf:"_qs, Row{Grow(referencePath_), browse(referencePath_)}},
             {u"Location of standards tables"_qs, Row{Grow(standardsPath_), browse(standardsPath_)}},
             {{}, recurse_},
             {u"Node ID Offset (from fullstandards.dbf to standards):"_qs, Row{offset_, Stretch{}}}},
        Card(message_),
        Form{{u"Name in Standards.dbf"_qs, shortName_}, {u"Name in FullStandards.dbf"_qs, fullName_}},
        Stretch{},
        ButtonRow({continue_}),
    }
        .AttachTo(this);
    resize(760, 560);
}

void FullStandardsWindow::Continue() {
    RunCommand([this] {
        // Scans only while there are no entries, so a click after a stop goes on with the same
        // ones. Until then, later edits to the standards folder, the subfolder box or the offset
        // have no effect, whereas the reference path is read at each check.
        if (names_.IsEmpty())
            names_.Scan(standardsPath_->text(), recurse_->isChecked(), RoundHalfToEven(LeadingNumber(offset_->text())));
        // The correction goes in before Check runs again. pending_ is reset only after Resolve
        // returns, so an exception from Resolve leaves the entry pending and the typed name in its
        // box.
        if (pending_) {
            names_.Resolve(*pending_, shortName_->text(), fullName_->text());
            pending_.reset();
            fullName_->clear();
            fullName_->setEnabled(false);
        }
        pending_ = names_.Check(referencePath_->text(), [this](int node) {
            message_->setText(u"Checking node %1"_qs.arg(node));
            // Lets the message repaint during a long check. User input stays excluded, or a second
            // click could start Continue again inside this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Stops here and returns to the event loop; the next click picks the entry up through
        // pending_.
        if (pending_) {
            const StandardNameEntry& entry = names_.Entries()[*pending_];
            message_->setText(
                u"The standard names for node id %1 in folder %2 do not match.\r\n\r\nPlease edit the "
                "standard names so they match."_qs.arg(entry.FullNodeID)
                    .arg(entry.Folder));
            shortName_->setText(entry.ShortName);
            fullName_->setEnabled(true);
            fullName_->setText(entry.FullName);
            continue_->setText(u"Continue"_qs);
            return;
        }
        message_->setText(u"Applying Changes"_qs);
        // Reached only when Check returned no entry, so nothing is applied while a mismatch is
        // still open.
        names_.Apply();
        message_->setText(u"Done"_qs);
    });
}
