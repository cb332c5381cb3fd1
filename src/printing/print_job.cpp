/*
 * Turns a request, its settings and the course into the shared state from which the pages of a
 * print run are filled. The constructor derives one set of markup options and builds two printers
 * from it, one for questions and one for answers, which share the context's pictures, pieces and
 * flows. Code that fills pages then looks up questions through FindQuestion(), opens each further
 * section with StartSection(), and passes header and footer cells through Resolved() while the
 * canvas stands on the page they belong to.
 */
#include "printing/print_job.h"

#include <algorithm>

#include "common/installation.h"
#include "common/numbering_style.h"
#include "common/program_title.h"
#include "database/open_course.h"
#include "printing/page_columns.h"
#include "questions/display/course_display.h"
#include "questions/markup/display_markup.h"
#include "questions/markup/font_slots.h"
#include "questions/media/course_pictures.h"

namespace {

constexpr QMargins kSectionMargins{kPageSideMargin, 720, kPageSideMargin, 720};
/// Points. Larger headers and footers would not fit into those margins.
constexpr double kLargestSectionHeader = 14;

// Keeps the family and size; the font's other attributes fall back to their defaults.
PageFont Plain(const PageFont& font) {
    return {font.Family, font.Size};
}

MarkupOptions MarkupOptionsFor(const PrintContext& context, const PrintRequest& request) {
    const PrintSettings& settings = context.Settings;
    const FontSlots fontSlots;
    MarkupOptions options;
    for (int slot = 0; slot < FontSlots::kCount; ++slot)
        options.Fonts[slot] = {fontSlots.Name(slot), settings.QuestFont.Size};
    // Slots 0 and 1 replace what the loop gave them, so these lines must follow it.
    options.Fonts[0] = Plain(settings.QuestFont);
    options.Fonts[1] = Plain(settings.SecondaryFont);
    options.LineSpacing = settings.LineSpacing > 0 ? settings.LineSpacing : 100;
    options.SymbolFontOffset = context.ProgramSettings->GetInteger(u"Printing"_qs, u"QylFontOffset"_qs, 0);
    options.DiagonalFractions = settings.DiagonalFractions;
    options.ShowDictation =
        settings.BoldCorrectAnswers || request.ShowDictation || request.Kind == PrintKind::Catalogue;
    options.ConvertArrows = context.Course.Settings().Flag(u"ConvertArrows"_qs, true);
    options.LetterDocuments = request.Kind != PrintKind::Catalogue;
    return options;
}

MarkupOptions WithBodyFont(MarkupOptions options, const PageFont& font) {
    // Slot 1 keeps its difference in size from slot 0, so it is worked out before slot 0 changes:
    // 12 and 10 points with an answer font of 9 give 7. The result never falls below 1.
    options.Fonts[1].Size = std::max(options.Fonts[1].Size + font.Size - options.Fonts[0].Size, 1.0);
    options.Fonts[0] = Plain(font);
    return options;
}

}  // namespace

PrintPictureSource CachedPrintPictures(const OpenCourse& course) {
    // Copies of the lambda share the loaded pictures through the pointer, so what one has loaded
    // is there for the others.
    return [pictures = CoursePictures(course).ReadingFoldersOnce(), generated = GeneratorImagesOf(course.Home()),
            loaded = std::make_shared<QHash<QString, QImage>>()](const QString& name) {
        // A new name gets a null image here, and null means not loaded yet. A picture that stays
        // null is therefore asked for again next time.
        QImage& picture = (*loaded)[name];
        if (!picture.isNull())
            return picture;
        if (name.startsWith(u"<img")) {
            // A picture that is not there leaves a blank, as on the screen.
            picture = generated(ImageNameFromTag(name));
            if (picture.isNull()) {
                // One white pixel is not a null image, so a missing picture is looked for only
                // once.
                picture = QImage(1, 1, QImage::Format_RGB32);
                picture.fill(Qt::white);
            }
        } else {
            picture = pictures.LoadForPrint(name);
        }
        return picture;
    };
}

std::shared_ptr<const IniFile> ProgramSettingsOf(const OpenCourse& course) {
    return std::make_shared<const IniFile>(IniFile::Load(course.Home().SettingsFile()));
}

PrintRequest PrintRequest::ForExam(const CurrentExam& exam, int version) {
    PrintRequest request;
    request.Entries = exam.Entries();
    request.ShortAnswers = exam.ShortAnswers();
    request.ColumnFormats = exam.ColumnFormats();
    request.Exam = exam.Id();
    request.Version = version;
    return request;
}

// The pointer leads into ShortAnswers and is valid only until that list changes or the request
// goes away.
const ShortAnswerEntry* PrintRequest::FindShortAnswer(QuestionId id) const {
    const auto found = std::ranges::find(ShortAnswers, id, &ShortAnswerEntry::Question);
    return found == ShortAnswers.end() ? nullptr : &*found;
}

bool PrintRequest::GoesAfterMultipleChoice(const SelectedQuestion& entry) const {
    const ShortAnswerEntry* shortAnswer = FindShortAnswer(entry.Id);
    return entry.AnswerCount < 2 || (shortAnswer && shortAnswer->IsShortAnswer);
}

ExamEntries PrintResult::PrintedEntries() const {
    ExamEntries entries;
    for (const PrintItem& item : Items)
        entries.push_back(item.Entry);
    return entries;
}

PrintJob::PrintJob(const PrintContext& context, const PrintRequest& request, PrintMonitor& monitor)
    : PrintJob(context, request, monitor, MarkupOptionsFor(context, request)) {}

// Members are initialised in the order of their declaration, so Settings must stay declared before
// Canvas and AnswerMarkup, which read it here. The job keeps its own share of the settings file
// because ProgramSettings is only a reference to it.
PrintJob::PrintJob(const PrintContext& context, const PrintRequest& request, PrintMonitor& monitor,
                   const MarkupOptions& options)
    : Course(context.Course),
      Settings(context.Settings),
      Request(request),
      Monitor(monitor),
      Canvas(Settings.PaperTwips(), ProgramTitle()),
      Markup(options, context.Pictures, context.Pieces, context.Flows),
      AnswerMarkup(WithBodyFont(options, Settings.AnswerFont), context.Pictures, context.Pieces, context.Flows),
      ProgramSettings(*context.ProgramSettings),
      questions_(context.Questions),
      programSettings_(context.ProgramSettings) {
    Canvas.Style.Font = Plain(Settings.QuestFont);
}

std::optional<Question> PrintJob::FindQuestion(QuestionId id) const {
    if (Request.Unsaved && Request.Unsaved->Id == id)
        return Request.Unsaved;
    // An id that the bank lacks is stored as nothing, so it is not searched for again either.
    const auto [known, isNew] = questions_->try_emplace(id);
    if (isNew)
        known->second = Course.Bank().Find(id);
    return known->second;
}

void PrintJob::StartSection(const QString& name) {
    Monitor.SectionStarted(name);
    // Replaces the old section's handler before NewPage(), so that it cannot act on the new page.
    // The other events and the decorations stay until the old page has ended, and are cleared only
    // afterwards. A page that is still blank is used as it is.
    Canvas.Events.PageStarted = [](PageCanvas& canvas) { canvas.SetY(kSectionMargins.top()); };
    if (!Canvas.PageIsBlank())
        Canvas.NewPage();
    Canvas.Events = {};
    Canvas.Decorations = {};
    Canvas.Style = {};
    Canvas.Decorations.Font = Canvas.Style.Font = Plain(Settings.QuestFont);
    Canvas.Decorations.Font.Size = std::min(Settings.QuestFont.Size, kLargestSectionHeader);
    Canvas.SetMargins(kSectionMargins);
    Canvas.SetIndents(0, 0);
    Canvas.SetY(kSectionMargins.top());
    Canvas.SetColumns(1);
}

RunningText PrintJob::Resolved(const RunningText& cells) const {
    const auto resolve = [&](QString cell) {
        // With a first page number of 5, the canvas's page 3 prints as 3 + 5 - 1 = 7. A setting of
        // 0 or less counts as 1.
        cell.replace(kPageNumberTag, QString::number(Canvas.PageNumber() + std::max(Settings.FirstPageNumber, 1) - 1));
        cell.replace(kVersionLetterTag, NumberToLetter(Request.Version + 1));
        return cell.replace(kVersionNumberTag, QString::number(Request.Version + 1)).trimmed();
    };
    return {resolve(cells.Left), resolve(cells.Center), resolve(cells.Right)};
}

RunningText PrintJob::SectionFooter() const {
    // Looks for the tag before Resolved() replaces it, and drops the whole cell, including any
    // words around the number.
    const auto unpaged = [](const QString& cell) { return HasPageNumber(cell) ? QString() : cell; };
    return Resolved({unpaged(Settings.Footer.Left), {}, unpaged(Settings.Footer.Right)});
}
