#include "database/ui/account_dialog.h"

#include <QListWidget>

#include "common/ui/message_box.h"
#include "platform/widgets/balloon_tip.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"

AccountDialog::AccountDialog(QWidget* parent, const Accounts& accounts, const std::vector<AreaRecord>& areas,
                             UserRow user, bool mayGrant, bool growsWithScreen)
    : QDialog(parent),
      accounts_(accounts),
      user_(std::move(user)),
      name_(MakeLineEdit(u"txtName"_qs, user_.Name)),
      password_(MakeLineEdit(u"txtPassword"_qs)),
      repeated_(MakeLineEdit(u"txtConfirm"_qs)),
      administrator_(MakeCheckBox(u"chkAdministrator"_qs, u"&Administrator"_qs, user_.IsAdministrator)),
      areas_(new QListWidget),
      mayGrant_(mayGrant) {
    const bool isNew = user_.Id == UserId();
    NameWindow(this, u"frmUser"_qs, isNew ? u"New User"_qs : u"Edit User"_qs);
    LimitWithNotice(name_, Accounts::kMaxNameLength, this, u"A user name"_qs);
    for (QLineEdit* field : {password_, repeated_}) {
        field->setEchoMode(QLineEdit::Password);
        LimitWithNotice(field, Accounts::kMaxPasswordLength, this, u"A password"_qs);
    }
    password_->setPlaceholderText(isNew ? u"Up to %1 characters"_qs.arg(Accounts::kMaxPasswordLength)
                                        : u"Leave empty to keep it"_qs);
    ListAreas(areas);
    areas_->setDisabled(user_.IsAdministrator || !mayGrant_);
    administrator_->setEnabled(mayGrant_);
    if (mayGrant_)
        connect(administrator_, &QCheckBox::toggled, areas_, &QWidget::setDisabled);

    Column{
        Card(Form{{u"&User name:"_qs, name_},
                  {u"&Password:"_qs, password_},
                  {u"&Repeat password:"_qs, repeated_},
                  {{}, administrator_}}),
        Grow(Card(u"Subjects this teacher may open"_qs, areas_)),
        ButtonRow({MakePrimaryButton(u"btnOK"_qs, u"&Save"_qs, {}, [this] { Save(); }), MakeCancelButton(this)}),
    }
        .AttachTo(this);
    resize(420, 400);
    if (growsWithScreen)
        GrowWithScreenOf(*this, parent);
}

void AccountDialog::ListAreas(const std::vector<AreaRecord>& areas) {
    areas_->setObjectName(u"lstAreas"_qs);
    const std::vector<int> granted = accounts_.GrantedAreas(user_.Id);
    for (const AreaRecord& area : areas) {
        auto* item = new QListWidgetItem(area.Name, areas_);
        item->setData(Qt::UserRole, area.AreaId);
        const bool open = user_.Id == UserId() || user_.IsAdministrator || std::ranges::count(granted, area.AreaId) > 0;
        item->setCheckState(open ? Qt::Checked : Qt::Unchecked);
    }
}

// What was granted for an area that is not installed just now stays.
std::vector<int> AccountDialog::AreasToGrant() const {
    std::vector<int> granted = accounts_.GrantedAreas(user_.Id);
    for (int row = 0; row < areas_->count(); ++row) {
        const int area = areas_->item(row)->data(Qt::UserRole).toInt();
        std::erase(granted, area);
        if (areas_->item(row)->checkState() == Qt::Checked)
            granted.push_back(area);
    }
    return granted;
}

void AccountDialog::Save() {
    if (password_->text() != repeated_->text())
        return MessageBox(this, u"The two passwords are not the same."_qs, Icon::Exclamation);
    UserRow user = user_;
    user.Name = name_->text();
    if (mayGrant_)
        user.IsAdministrator = administrator_->isChecked();
    if (!password_->text().isEmpty())
        user.Password = password_->text();
    if (const std::optional<AccountProblem> problem = accounts_.Save(user))
        return MessageBox(this, AccountProblemText(*problem), Icon::Exclamation);
    user_ = user;
    if (!user_.IsAdministrator && mayGrant_)
        accounts_.SetGrantedAreas(user_.Id, AreasToGrant());
    accept();
}
