/*
 * Turns numbers typed into two modal dialogs into picture ids. Both read their boxes through IdIn,
 * once to check them when OK is pressed and again after the dialog has closed to build the result.
 * One insists on a number whose GIF exists in the course folder; the other shows a row of boxes
 * and checks just the first.
 */
#include "testmaker/editor/pictures/ui/picture_id_dialogs.h"

#include "common/ui/message_box.h"
#include "platform/system/paths.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

/// Blank for anything that cannot be a picture's number.
PictureId IdIn(const QLineEdit& box) {
    // toInt gives 0 for text that is no number or does not fit an int, so such input fails the
    // range test together with zero and negative numbers.
    const int number = box.text().toInt();
    return number > 0 && number <= kHighestRecordId ? PictureId(number) : PictureId();
}

QString TextOf(PictureId id) {
    return id.IsBlank() ? QString() : id.Key();
}

}  // namespace

PictureId AskPictureId(QWidget* parent, const QString& courseFolder) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"FrmAddPic"_qs, u"Add Picture by ID Number"_qs);
    QLineEdit* number = MakeLineEdit(u"PicNum"_qs);
    number->setMaxLength(7);

    const auto confirm = [&] {
        if (number->text().isEmpty())
            return MessageBox(&dialog, u" You did not enter a Picture ID Number."_qs);
        const PictureId id = IdIn(*number);
        if (id.IsBlank())
            return MessageBox(&dialog, u"You Entered an invalid Picture ID Number!"_qs);
        // Shows the key, which is also the file's name, so that the teacher sees what is looked
        // up.
        number->setText(id.Key());
        if (!PathExists(courseFolder + u'/' + id.Key() + u".gif"_qs))
            return MessageBox(&dialog, u"Picture ID Number %1 not found!"_qs.arg(id.Key()));
        dialog.accept();
    };
    Column{
        Form{{u"Picture ID Number:"_qs, number}},
        ButtonRow({MakePrimaryButton(u"cmdSave"_qs, u"OK"_qs, {}, confirm), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    return dialog.exec() == QDialog::Accepted ? IdIn(*number) : PictureId();
}

// Needs at least one entry in `present`, since the first box is read unconditionally.
std::optional<std::vector<PictureId>> AskAnswerPictureIds(QWidget* parent, const std::vector<PictureId>& present) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"AnsPic"_qs, u"Add Answer Pictures by ID's"_qs);
    Form form;
    std::vector<QLineEdit*> boxes;
    for (const PictureId id : present) {
        // Counts from one: with two boxes made, the next is Ans3.
        const size_t answer = boxes.size() + 1;
        boxes.push_back(MakeLineEdit(u"Ans%1"_qs.arg(answer), TextOf(id)));
        form.Add(u"Answer &%1"_qs.arg(answer), boxes.back());
    }

    const auto confirm = [&] {
        if (boxes.front()->text().trimmed().isEmpty())
            return MessageBox(&dialog, u" You did not enter a Question ID Number for Answer 1."_qs);
        if (IdIn(*boxes.front()).IsBlank())
            return MessageBox(&dialog, u"You Entered an invalid Question ID Number!"_qs);
        dialog.accept();
    };
    Column{
        MakeLabel(u"Enter a Picture ID number in each answer box."_qs, u"lblInstructions"_qs),
        Card(form),
        ButtonRow({MakePrimaryButton(u"cmdSave"_qs, u"OK"_qs, {}, confirm), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    // One id for each box, in the order of `present`. A box without a usable number gives a blank
    // id rather than being skipped, so that positions still match the answers.
    std::vector<PictureId> ids;
    for (const QLineEdit* box : boxes)
        ids.push_back(IdIn(*box));
    return ids;
}
