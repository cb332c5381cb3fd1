/*
 * Converts math activities and worked solutions between XML text and the template structures.
 * Reading goes in two stages: ReadDocument turns the whole text into a tree of Element, then the
 * Read functions look children up by name and copy them into the structures, throwing an
 * ExpressionError when a required one is missing. Writing goes straight from the structures
 * through Writer, which appends to one string. The two sides must agree on element names and
 * nesting, while the order of differently named siblings does not matter to the reader.
 */
#include "questions/generated/template_xml.h"

#include <QXmlStreamReader>

#include <optional>

#include "questions/generated/expression_error.h"
#include "questions/generated/expression_text.h"

namespace {

const QString kDeclaration = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"_qs;

/// An element as the reader needs it: names matched exactly, the first text child, the child elements in order.
struct Element {
    QString Name;
    // None when the element has no text, which TextOf turns into an empty string.
    std::optional<QString> Text;
    QString IsAnswerVar;
    // Tells a missing attribute, which leaves the variable's default, from one that is present but
    // empty.
    bool HasIsAnswerVar = false;
    std::vector<Element> Children;

    // The first child of that name, letter case included, or null. The pointer is into Children,
    // so it lasts only as long as this element.
    const Element* Child(QStringView name) const {
        for (const Element& child : Children) {
            if (child.Name == name)
                return &child;
        }
        return nullptr;
    }
};

[[noreturn]] void Missing(const QString& description) {
    throw ExpressionError(kTemplateError, u"Template I/O"_qs, description);
}

/// Far deeper than any template; a deeper text would run the reader out of stack.
constexpr int kDeepestNesting = 64;

// The reader must stand on a start element and is left on the matching end element, so a caller's
// loop goes on with the next sibling. The root has depth 1; an element at depth 65 throws.
// Malformed XML does not throw here but ends the loop, and ReadDocument reports it.
Element ReadElement(QXmlStreamReader& reader, int depth = 1) {
    if (depth > kDeepestNesting)
        throw ExpressionError(kTemplateError, u"Template I/O"_qs,
                              u"The template text nests its elements deeper than %1 levels."_qs.arg(kDeepestNesting));
    // Copied into a string, because the views that the reader hands out hold only until its next
    // read.
    Element element{.Name = reader.name().toString()};
    const QXmlStreamAttributes attributes = reader.attributes();
    element.HasIsAnswerVar = attributes.hasAttribute(u"IsAnswerVar"_qs);
    element.IsAnswerVar = attributes.value(u"IsAnswerVar"_qs).toString();
    std::optional<QString> blank;
    // Each nested call consumes its own end tag, so an end tag seen here closes this element. The
    // error check stops the loop on broken or cut-off text, where no end tag would come.
    while (reader.readNext() != QXmlStreamReader::EndElement && !reader.hasError()) {
        if (reader.isStartElement()) {
            element.Children.push_back(ReadElement(reader, depth + 1));
        } else if (reader.isCharacters() && !reader.isCDATA() && !element.Text) {
            // White space between elements means nothing, but a value of one blank is a value.
            if (reader.isWhitespace())
                blank = blank.value_or(reader.text().toString());
            else
                element.Text = reader.text().toString();
        }
    }
    // The blank counts only in an element without children: a Value holding one space keeps it,
    // while the indentation inside a Values list is dropped.
    if (!element.Text && element.Children.empty())
        element.Text = blank;
    return element;
}

Element ReadDocument(const QString& text) {
    QXmlStreamReader reader(text);
    // Skips the declaration and comments ahead of the root.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    // An error before the root is let through: ReadElement then returns at once, and the check
    // below throws with the parser's message and line.
    if (!reader.isStartElement() && !reader.hasError())
        throw ExpressionError(kTemplateError, u"Template I/O"_qs, u"The template text has no root element."_qs);
    Element root = ReadElement(reader);
    // Reads past the root to the end, so that malformed content after it is reported too.
    while (!reader.hasError() && !reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        throw ExpressionError(kTemplateError, u"Template I/O"_qs,
                              u"The template text is not well-formed XML: %1 (line %2)."_qs.arg(reader.errorString())
                                  .arg(reader.lineNumber()));
    }
    return root;
}

// Works on text whose entities the XML reader has already resolved once, and takes off one more
// level. The ampersand goes first, so that what it uncovers is replaced by the later steps.
QString Unescape(QString text) {
    return text.replace(u"&amp;"_qs, u"&"_qs).replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs);
}

// Accepts null, so that the result of Child can be passed straight in for optional elements.
QString TextOf(const Element* element) {
    return element && element->Text ? Unescape(*element->Text) : QString();
}

// The reference is into `parent`, which must outlive its use.
const Element& Required(const Element& parent, QStringView name, const QString& description) {
    const Element* child = parent.Child(name);
    if (!child)
        Missing(description);
    return *child;
}

// Takes the children in order whatever their names. An empty child gives an empty string instead
// of being skipped, so that the later entries keep their positions.
QStringList Texts(const Element& list) {
    QStringList texts;
    for (const Element& child : list.Children)
        texts << TextOf(&child);
    return texts;
}

// True and False count in any letter case; other text goes through NumberFromText, and any result
// but 0 is true.
bool ReadBoolean(const QString& text) {
    if (text.compare(u"True"_qs, Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False"_qs, Qt::CaseInsensitive) == 0)
        return false;
    return NumberFromText(text.trimmed()) != 0;
}

TemplateVariable ReadVariable(const Element& element) {
    TemplateVariable variable;
    // The name is read first, because the messages for the other missing elements quote it.
    variable.Name = TextOf(&Required(element, u"Name", u"Name Node is nothing"_qs));
    const auto required = [&](QStringView name) -> const Element& {
        return Required(element, name, name.toString() + u" Node is nothing in variable: "_qs + variable.Name);
    };
    // An unrecognised type name is no error here: it gives Unknown, and no fields of a particular
    // kind are read.
    variable.Kind = KindFromName(TextOf(&required(u"Type")));
    if (element.HasIsAnswerVar)
        variable.IsAnswerVar = ReadBoolean(element.IsAnswerVar);
    switch (variable.Kind) {
        case VariableKind::Numeric:
            // The element has to be there, but it may be empty.
            variable.Expression = TextOf(&required(u"Expression"));
            variable.Round = TextOf(&required(u"Round"));
            break;
        case VariableKind::Operator:
            // Conditions take precedence: when the element exists, an Operators list directly
            // under the variable is not looked at, so only one of the two vectors is filled.
            if (const Element* conditions = element.Child(u"Conditions")) {
                for (const Element& child : conditions->Children) {
                    const auto inCondition = [&](QStringView name) -> const Element& {
                        return Required(child, name,
                                        name.toString() + u" Node is nothing in variable: "_qs + variable.Name);
                    };
                    OperatorCondition condition{.Expression = TextOf(&inCondition(u"Expression"))};
                    // The texts are turned into codes here, and OperatorTexts turns them back for
                    // writing.
                    for (const QString& op : Texts(inCondition(u"Operators")))
                        condition.Operators.push_back(OperatorCode(op));
                    variable.Conditions.push_back(condition);
                }
            } else {
                for (const QString& op : Texts(required(u"Operators")))
                    variable.Operators.push_back({OperatorCode(op)});
            }
            break;
        case VariableKind::SingleWord: variable.Values = Texts(required(u"Values")); break;
        case VariableKind::MultiWord:
            variable.Keys = Texts(required(u"Keys"));
            // The nesting is Items, Item, ItemValues, ItemValue, Values, Value. Each ItemValue
            // becomes one part, and its Values are the forms of that part.
            for (const Element& item : required(u"Items").Children) {
                MultiwordItem read;
                for (const Element& value :
                     Required(item, u"ItemValues", u"ItemValues Node is nothing in variable: "_qs + variable.Name)
                         .Children)
                    read.Parts.push_back({Texts(
                        Required(value, u"Values", u"Values Node is nothing in variable: "_qs + variable.Name))});
                variable.Items.push_back(read);
            }
            break;
        case VariableKind::ExpWord: variable.Expression = TextOf(&required(u"Expression")); break;
        case VariableKind::Unknown: break;
    }
    return variable;
}

// Serves the template's own variables and those of each distracter. Order is kept, and each child
// is read as a variable whatever its name.
TemplateVariables ReadVariables(const Element& list) {
    TemplateVariables variables;
    for (const Element& child : list.Children)
        variables.push_back(ReadVariable(child));
    return variables;
}

// Expects the Solution element itself, whether it is a child of a template or the root of its own
// text.
QStringList ReadSteps(const Element& solution) {
    QStringList steps;
    for (const Element& step : Required(solution, u"Steps", u"Steps Node is nothing in Solution"_qs).Children)
        steps << TextOf(&Required(step, u"Text", u"Text Node is nothing in Step"_qs));
    return steps;
}

// Variables, Question and Answer are required, and the first one missing throws. The other direct
// children are optional and leave their fields empty or 0, but once a Distracter, Validation or
// Solution is present, its own parts are required.
ProblemTemplate ReadTemplate(const Element& element) {
    ProblemTemplate read;
    read.Variables = ReadVariables(Required(element, u"Variables", u"Variables Node is nothing"_qs));
    if (const Element* distracters = element.Child(u"Distracters")) {
        for (const Element& child : distracters->Children)
            read.Distracters.push_back(
                {ReadVariables(Required(child, u"Variables", u"Variables Node is nothing in Distracter"_qs))});
    }
    if (const Element* validations = element.Child(u"Validations")) {
        for (const Element& child : validations->Children) {
            TemplateValidation validation;
            validation.Message = TextOf(&Required(child, u"Message", u"Message Node is nothing in Validation"_qs));
            validation.Expression =
                TextOf(&Required(child, u"Expression", u"Expression Node is nothing in Validation"_qs));
            read.Validations.push_back(validation);
        }
    }
    read.Question = TextOf(&Required(element, u"Question", u"Question Node is nothing"_qs));
    read.Answer = TextOf(&Required(element, u"Answer", u"Answer Node is nothing"_qs));
    read.Guid = TextOf(element.Child(u"GUID"));
    // Without the element, the revision stays 0; otherwise the number is brought into 16 bits by
    // ToInt16.
    if (const Element* revision = element.Child(u"Revision"))
        read.Revision = ToInt16(NumberFromText(TextOf(revision).trimmed()));
    read.SortByVar = TextOf(element.Child(u"SortByVar"));
    read.SortMethod = TextOf(element.Child(u"SortMethod"));
    if (const Element* solution = element.Child(u"Solution"))
        read.Solution = ReadSteps(*solution);
    read.Name = TextOf(element.Child(u"Name"));
    return read;
}

/// Builds the text; every element is written, empty ones without content.
class Writer {
public:
    // The attributes are added as they are, so they must begin with a blank and be escaped
    // already. Nothing checks that Open and Close match; the caller has to pair them.
    void Open(const QString& name, const QString& attributes = {}) { text_ += u'<' + name + attributes + u'>'; }
    void Close(const QString& name) { text_ += u"</"_qs + name + u'>'; }
    void Text(const QString& name, const QString& value) {
        // An empty value still leaves an element, such as <Round/>, so that a required lookup
        // succeeds when the text is read again.
        if (value.isEmpty()) {
            text_ += u'<' + name + u"/>"_qs;
            return;
        }
        Open(name);
        QString escaped = value;
        // The ampersand must be replaced first: a<b becomes a&lt;b, while the other order would
        // escape the new ampersand again and give a&amp;lt;b.
        text_ += escaped.replace(u'&', u"&amp;"_qs).replace(u'<', u"&lt;"_qs).replace(u'>', u"&gt;"_qs);
        Close(name);
    }
    // An empty list is written as an opening and a closing tag, which the reader takes as a list
    // without entries.
    void List(const QString& name, const QString& item, const QStringList& values) {
        Open(name);
        for (const QString& value : values)
            Text(item, value);
        Close(name);
    }
    QString Result() const { return text_; }

private:
    QString text_;
};

QStringList OperatorTexts(const std::vector<int>& codes) {
    QStringList texts;
    for (const int code : codes)
        texts << OperatorText(code);
    return texts;
}

// Writes the definition alone: the evaluated results and WrittenLike are left out. The cases must
// match those of ReadVariable, or a variable would not read back.
void WriteVariables(Writer& out, const TemplateVariables& variables) {
    out.Open(u"Variables"_qs);
    for (const TemplateVariable& variable : variables) {
        // Written for false as well, though the reader treats a missing attribute as false.
        out.Open(u"Variable"_qs, variable.IsAnswerVar ? u" IsAnswerVar=\"True\""_qs : u" IsAnswerVar=\"False\""_qs);
        out.Text(u"Name"_qs, variable.Name);
        out.Text(u"Type"_qs, KindName(variable.Kind));
        switch (variable.Kind) {
            case VariableKind::Numeric:
                out.Text(u"Expression"_qs, variable.Expression);
                out.Text(u"Round"_qs, variable.Round);
                break;
            case VariableKind::Operator:
                // The reader fills only one of these vectors. If both hold entries, Operators is
                // the one written.
                if (!variable.Operators.empty()) {
                    std::vector<int> codes;
                    for (const OperatorChoice& choice : variable.Operators)
                        codes.push_back(choice.Code);
                    out.List(u"Operators"_qs, u"Operator"_qs, OperatorTexts(codes));
                } else if (!variable.Conditions.empty()) {
                    out.Open(u"Conditions"_qs);
                    for (const OperatorCondition& condition : variable.Conditions) {
                        out.Open(u"Condition"_qs);
                        out.Text(u"Expression"_qs, condition.Expression);
                        out.List(u"Operators"_qs, u"Operator"_qs, OperatorTexts(condition.Operators));
                        out.Close(u"Condition"_qs);
                    }
                    out.Close(u"Conditions"_qs);
                }
                break;
            case VariableKind::SingleWord: out.List(u"Values"_qs, u"Value"_qs, variable.Values); break;
            case VariableKind::MultiWord:
                out.List(u"Keys"_qs, u"Key"_qs, variable.Keys);
                out.Open(u"Items"_qs);
                // The ItemValues and ItemValue levels look redundant, but ReadVariable requires
                // ItemValues in each item and a Values list in each part.
                for (const MultiwordItem& item : variable.Items) {
                    out.Open(u"Item"_qs);
                    out.Open(u"ItemValues"_qs);
                    for (const MultiwordPart& part : item.Parts) {
                        out.Open(u"ItemValue"_qs);
                        out.List(u"Values"_qs, u"Value"_qs, part.Values);
                        out.Close(u"ItemValue"_qs);
                    }
                    out.Close(u"ItemValues"_qs);
                    out.Close(u"Item"_qs);
                }
                out.Close(u"Items"_qs);
                break;
            case VariableKind::ExpWord: out.Text(u"Expression"_qs, variable.Expression); break;
            // Such a variable keeps only its name, its type and the answer flag.
            case VariableKind::Unknown: break;
        }
        out.Close(u"Variable"_qs);
    }
    out.Close(u"Variables"_qs);
}

// Shared by whole templates and by solutions stored alone, so a change of layout here affects both
// and must be matched in ReadSteps.
void WriteSolution(Writer& out, const QStringList& steps) {
    out.Open(u"Solution"_qs);
    out.Open(u"Steps"_qs);
    for (const QString& step : steps) {
        out.Open(u"Step"_qs);
        out.Text(u"Text"_qs, step);
        out.Close(u"Step"_qs);
    }
    out.Close(u"Steps"_qs);
    out.Close(u"Solution"_qs);
}

void WriteTemplate(Writer& out, const ProblemTemplate& problem) {
    out.Open(u"Template"_qs);
    out.Text(u"Name"_qs, problem.Name);
    WriteVariables(out, problem.Variables);
    // The Distracters, Validations and Solution elements are written even when they hold nothing.
    out.Open(u"Distracters"_qs);
    for (const TemplateDistracter& distracter : problem.Distracters) {
        out.Open(u"Distracter"_qs);
        WriteVariables(out, distracter.Variables);
        out.Close(u"Distracter"_qs);
    }
    out.Close(u"Distracters"_qs);
    out.Open(u"Validations"_qs);
    for (const TemplateValidation& validation : problem.Validations) {
        out.Open(u"Validation"_qs);
        out.Text(u"Message"_qs, validation.Message);
        out.Text(u"Expression"_qs, validation.Expression);
        out.Close(u"Validation"_qs);
    }
    out.Close(u"Validations"_qs);
    WriteSolution(out, problem.Solution);
    out.Text(u"Question"_qs, problem.Question);
    out.Text(u"Answer"_qs, problem.Answer);
    out.Text(u"SortByVar"_qs, problem.SortByVar);
    out.Text(u"SortMethod"_qs, problem.SortMethod);
    out.Text(u"GUID"_qs, problem.Guid);
    out.Text(u"Revision"_qs, QString::number(problem.Revision));
    out.Close(u"Template"_qs);
}

}  // namespace

// The root's own name is not checked, only that it has Templates and Name. Templates are read
// first, so an error in one comes before a missing activity name. Id keeps its default, for the
// caller to set.
ProblemActivity LoadActivityFromXml(const QString& text) {
    const Element root = ReadDocument(text);
    ProblemActivity activity;
    for (const Element& child : Required(root, u"Templates", u"TemplatesNode is nothing"_qs).Children)
        activity.Templates.push_back(ReadTemplate(child));
    activity.Name = TextOf(&Required(root, u"Name", u"NameNode is nothing"_qs));
    return activity;
}

// The result has no line breaks or indentation between elements.
QString ActivityToXml(const ProblemActivity& activity) {
    Writer out;
    out.Open(u"Activity"_qs);
    out.Text(u"Name"_qs, activity.Name);
    out.Open(u"Templates"_qs);
    for (const ProblemTemplate& problem : activity.Templates)
        WriteTemplate(out, problem);
    out.Close(u"Templates"_qs);
    out.Close(u"Activity"_qs);
    return kDeclaration + out.Result();
}

QStringList ReadSolutionSteps(const QString& solutionXml) {
    // The temporary tree lives until the full expression ends, and ReadSteps returns copies, so no
    // reference into it remains.
    return ReadSteps(ReadDocument(solutionXml));
}

// Gives a bare Solution element without the XML declaration, which ReadSolutionSteps accepts as
// its root.
QString SolutionToXml(const QStringList& steps) {
    Writer out;
    WriteSolution(out, steps);
    return out.Result();
}
