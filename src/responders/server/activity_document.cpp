/*
 * Builds the small XML documents that the devices show, and the reply text of the on-screen
 * responder. Message, Prompt, Menu and QuestionScreen each return one screen element; Document
 * then wraps it with the status, session, title and navigation and turns it into text. Nothing is
 * kept between calls, so equal input gives equal text. ActivityScreens relies on that: it compares
 * a device's new document with the last one to decide whether to push.
 */
#include "responders/server/activity_document.h"

namespace ActivityDocument {

XmlElement Message(const QString& text) {
    XmlElement message{.Name = u"message"_qs};
    message.Set(u"id"_qs, u"5"_qs).Set(u"exit"_qs, u"true"_qs);
    message.Add({.Name = u"prompt"_qs, .Text = text});
    return message;
}

XmlElement Prompt(const QString& text) {
    XmlElement respond{.Name = u"respond"_qs};
    respond.Add({.Name = u"prompt"_qs, .Text = text});
    // Add hands back the child just added, so the type is set on the question and not on the
    // respond element.
    respond.Add({.Name = u"question"_qs}).Set(u"type"_qs, u"free"_qs);
    return respond;
}

XmlElement Menu(const QStringList& captions, const QString& prompt) {
    XmlElement respond{.Name = u"respond"_qs};
    respond.Add({.Name = u"prompt"_qs, .Text = prompt});
    XmlElement& question = respond.Add({.Name = u"question"_qs});
    // The type names all five letters however many captions there are, unlike in QuestionScreen.
    question.Set(u"type"_qs, u"abcde"_qs);
    XmlElement& distractors = question.Add({.Name = u"distractors"_qs});
    for (const QString& caption : captions)
        distractors.Add({.Name = u"distractor"_qs, .Text = caption});
    return respond;
}

XmlElement QuestionScreen(const Question& q) {
    XmlElement respond{.Name = u"respond"_qs};
    respond.Set(u"id"_qs, q.QuestionId);
    const QString ownPace = q.FreeResponse ? u"Free response question. Press Enter to move on to the next question."_qs
                                           : u"Type in your answer and press Enter to continue:"_qs;
    respond.Add({.Name = u"prompt"_qs, .Text = q.Prompt.isEmpty() ? ownPace : q.Prompt});
    XmlElement& question = respond.Add({.Name = u"question"_qs});
    // One letter for each label: three labels give "abc". Beyond five, left returns just the five
    // letters there are.
    question.Set(u"type"_qs, q.FreeResponse ? u"free"_qs : u"abcde"_qs.left(q.ChoiceLabels.size()));
    // A question of the board has no place in a row of questions.
    if (q.Number > 0)
        question.Set(u"number"_qs, QString::number(q.Number)).Set(u"total_questions"_qs, QString::number(q.Total));
    if (!q.FreeResponse) {
        XmlElement& distractors = question.Add({.Name = u"distractors"_qs});
        for (const QString& label : q.ChoiceLabels)
            distractors.Add({.Name = u"distractor"_qs, .Text = u"Choice "_qs + label});
    }
    return respond;
}

QString Document(const Frame& frame, XmlElement screen) {
    XmlElement data{.Name = u"data"_qs};
    data.Add({.Name = u"status"_qs}).Set(u"code"_qs, u"200"_qs);
    XmlElement& activity = data.Add({.Name = u"activity"_qs});
    activity.Set(u"id"_qs, frame.SessionId);
    activity.Add({.Name = u"application"_qs}).Set(u"id"_qs, frame.ApplicationId);
    activity.Add({.Name = u"title"_qs, .Text = frame.Title});
    activity.Add({.Name = u"actions"_qs}).Add(std::move(screen));
    // With 12 as the last question the device may move between 1 and 12; with 0 the element is
    // left out altogether.
    if (frame.LastQuestion > 0) {
        activity.Add({.Name = u"navigation"_qs})
            .Set(u"back"_qs, u"true"_qs)
            .Set(u"forward"_qs, u"true"_qs)
            .Set(u"first_question"_qs, u"1"_qs)
            .Set(u"last_question"_qs, QString::number(frame.LastQuestion));
    }
    return data.ToXml();
}

QString Title(bool teacher, int remoteNumber) {
    // Tested first, so a teacher's device keeps this title even when it has a remote number.
    if (teacher)
        return u"--== Teacher  ==--"_qs;
    if (remoteNumber != 0)
        return u"--== WAND #%1 ==--"_qs.arg(remoteNumber);
    return u"--== Quovlet!  ==--"_qs;
}

QString Response(const QString& applicationId, const QString& typed) {
    // Written as the pieces are joined, with the typed text escaped as XML text.
    QString escaped = typed.toHtmlEscaped();
    // Joined with + rather than arg, so a typed "%1" stays as it is.
    return u"<data><activity id=\"\"><application id=\""_qs + applicationId.toHtmlEscaped() + u"\"/>\r\n<response>"_qs +
           escaped + u"</response>\r\n</activity>\r\n</data>\r\n"_qs;
}

}  // namespace ActivityDocument
