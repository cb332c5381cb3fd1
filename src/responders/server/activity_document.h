#pragma once

#include <QStringList>

#include "responders/server/xml_element.h"

/// The screens that the devices show, one small document each.
namespace ActivityDocument {

/// A message that asks for no answer.
[[nodiscard]] XmlElement Message(const QString& text);
/// A prompt that takes any typed text.
[[nodiscard]] XmlElement Prompt(const QString& text);
/// A menu answered by the letters a to e, one for each caption, under `prompt`.
[[nodiscard]] XmlElement Menu(const QStringList& captions, const QString& prompt = u"Make your selection:"_qs);

struct Question {
    QString QuestionId;  ///< Seven digits.
    bool FreeResponse = false;
    QStringList ChoiceLabels;  ///< "A) " and so on, one for each answer shown.
    int Number = 0;
    int Total = 0;
    /// What the screen asks of the student; empty for the words of a test at his own pace.
    QString Prompt;
};
/// A question that a student answers, at his own pace or while the class answers it.
[[nodiscard]] XmlElement QuestionScreen(const Question& question);

struct Frame {
    QString SessionId;
    QString ApplicationId;
    QString Title;
    /// The last question of a test that the students work through on their own; 0 for none.
    int LastQuestion = 0;
};
/// The whole document around one screen.
[[nodiscard]] QString Document(const Frame& frame, XmlElement screen);

/// The title line for the teacher's device, a numbered remote, or one that has not logged in.
[[nodiscard]] QString Title(bool teacher, int remoteNumber);

/// What the on-screen responder sends for what was typed.
[[nodiscard]] QString Response(const QString& applicationId, const QString& typed);

}  // namespace ActivityDocument
