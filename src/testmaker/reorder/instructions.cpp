/*
 * Lists, saves and inserts instructions, which are kept in the question bank as questions of two
 * special types. Saving goes through the bank first and then through StorePlain, which writes the
 * description again as plain text where that can be read back unchanged.
 */
#include "testmaker/reorder/instructions.h"

#include "common/installation.h"
#include "platform/system/failure.h"

namespace {

/// A description whose text is written as it is, as that of an instruction is.
struct PlainDescriptionRow {
    DescriptionId Id;
    QString Text;
    RowPlace Place{};

    static constexpr const char* TableName = DescriptionRow::TableName;
    static constexpr TagOf<PlainDescriptionRow> ById{"DESCRIPTID"};

    void Map(FieldMap& fields) {
        fields.Id("descriptid", Id);
        fields.Text("descript", Text);
    }
};

/// The bank enciphers every description. A text that would pass for cipher text has to stay that way.
void StorePlain(const ExamContext& context, const Question& instruction) {
    const QString& text = instruction.Description.Text;
    // Plain text is stored only if deciphering leaves it as it is. Any other text would come back
    // altered, so its enciphered form from the bank is kept.
    if (context.Home().Cipher().Decipher(text) == text)
        context.Course.TableOf<PlainDescriptionRow>().Update(PlainDescriptionRow{instruction.Group, text});
}

}  // namespace

std::vector<InstructionTemplate> ListInstructionTemplates(const ExamContext& context) {
    std::vector<InstructionTemplate> templates;
    for (const QuestionId id : context.Bank().IdsOfType(QuestionType::InstructionTemplate)) {
        const std::optional<Question> question = context.Bank().Find(id);
        // Administrators get all templates, others only their own.
        if (question && (context.User.IsAdministrator || question->Author == context.User.Id))
            templates.push_back({id, question->Description.Text});
    }
    return templates;
}

QuestionId SaveInstruction(const ExamContext& context, const QString& markup, InstructionUse use) {
    Question instruction;
    instruction.Description.Text = markup;
    instruction.Type = use == InstructionUse::Template ? QuestionType::InstructionTemplate : QuestionType::Instruction;
    instruction.CorrectIndex = 0;  // Or the Editing Suite would ask for a correct answer.
    instruction.Author = context.User.Id;
    instruction.SourceCode = u"0000999"_qs;
    // Add returns the question as stored; StorePlain needs its Group, which serves as the id of
    // the description row.
    instruction = context.Bank().Add(instruction);
    StorePlain(context, instruction);
    return instruction.Id;
}

void OverwriteInstruction(const ExamContext& context, QuestionId id, const QString& markup) {
    Question instruction = context.Bank().Get(id);
    instruction.Description.Text = markup;
    StorePlain(context, context.Bank().Update(instruction));
}

// An instruction already in the exam is not inserted twice: its text is saved as a new question
// for this test only, and that one's id goes in. The position is looked up afterwards and may
// differ from the one asked for.
int InsertInstruction(const ExamContext& context, QuestionId id, int position) {
    if (context.Exam.Contains(id))
        id = SaveInstruction(context, context.Bank().Get(id).Description.Text, InstructionUse::ThisTestOnly);
    if (context.Exam.Insert(position, id, context.Bank()) != AddResult::Added)
        throw Failure(u"This instruction is no longer in the course."_qs);
    return *context.Exam.PositionOf(id);
}
