/*
 * Shows the p-values of one exam as a histogram with an adjustable bucket width, and prints it.
 * The values are read once in the constructor; ShowWidth then limits each new width and rebuilds
 * the bars from them. A width comes from Enter in the spacing box or from a timer that widens the
 * buckets step by step.
 */
#include "testmaker/vault/ui/p_value_dialog.h"

#include <algorithm>

#include "common/installation.h"
#include "platform/pages/page_canvas.h"
#include "platform/richtext/rich_text.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/ui/print_preview.h"
#include "testmaker/vault/ui/histogram_view.h"

namespace {

constexpr int kSweepStepMilliseconds = 50;
constexpr int kPrintScale = 3;

}  // namespace

PValueDialog::PValueDialog(QWidget* parent, const OpenCourse& course, ExamId exam)
    : QDialog(parent),
      course_(course),
      examName_(ExamStore(course).NameOf(exam)),
      values_(PValuesOfExam(course, exam)),
      chart_(new HistogramView),
      spacing_(MakeLineEdit(u"txtSpacing"_qs, QString::number(bucketWidth_))) {
    NameWindow(this, u"frmPValGraph"_qs, u"P Value Graph"_qs);
    chart_->setObjectName(u"chart"_qs);
    chart_->setMinimumSize(400, 240);
    spacing_->setMaximumWidth(64);

    auto* print = MakeButton(u"cmdPrint"_qs, u"&Print"_qs, u"document-print"_qs, [this] { Print(); });
    auto* close = MakeButton(u"cmdClose"_qs, u"&Close"_qs, {}, [this] { reject(); });
    // Enter belongs to the spacing box.
    print->setAutoDefault(false);
    close->setAutoDefault(false);
    Column{
        Row{Grow(MakeHeading(examName_, u"lblExams"_qs)), Form{{u"&Spacing:"_qs, spacing_}}},
        Grow(Card(chart_)),
        ButtonRow({print, close}),
    }
        .AttachTo(this);
    resize(960, 560);

    connect(spacing_, &QLineEdit::returnPressed, this, &PValueDialog::ApplySpacing);
    // Typing a text that ends in a or A starts the sweep from width 1. textEdited reports only the
    // user's typing, so setText in ApplySpacing does not trigger it.
    connect(spacing_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.endsWith(u'a', Qt::CaseInsensitive)) {
            bucketWidth_ = 1;
            sweepTimer_.start(kSweepStepMilliseconds);
        }
    });
    connect(&sweepTimer_, &QTimer::timeout, this, &PValueDialog::Sweep);
    ShowWidth(bucketWidth_);
}

PageDocument PValueDialog::PrintedPage() const {
    PageCanvas canvas;
    const QRect box(0, 500, canvas.PageWidth() / 2 - canvas.Margins().left(), canvas.PageHeight() / 2);
    // The box is in twips, so it is divided down to screen pixels and drawn with three image
    // pixels for each.
    canvas.DrawPicture(box, chart_->Picture(box.size() / kTwipsPerScreenPixel, kPrintScale));
    canvas.SetY(200);
    canvas.Style.Alignment = TextAlignment::Center;
    canvas.Style.Font.Size = 18;
    canvas.Paragraph(examName_);
    return canvas.Finish();
}

void PValueDialog::ShowWidth(int width) {
    bucketWidth_ = std::clamp(width, 1, kWidestBucket);
    chart_->SetBars(PValueHistogram(values_, bucketWidth_));
}

void PValueDialog::ApplySpacing() {
    // The sweep stops first so that it cannot replace the typed width. Text that is no number,
    // such as the a that began the sweep, keeps the width reached, and the box then shows it.
    sweepTimer_.stop();
    bool isNumber = false;
    const double width = spacing_->text().toDouble(&isNumber);
    if (isNumber)
        ShowWidth(RoundHalfToEven(width));
    spacing_->setText(QString::number(bucketWidth_));
}

void PValueDialog::Sweep() {
    // ShowWidth clamps the width, so it ends exactly at kWidestBucket and the test below can stop
    // the timer.
    ShowWidth(bucketWidth_ + 1);
    if (bucketWidth_ == kWidestBucket)
        sweepTimer_.stop();
}

void PValueDialog::Print() {
    ShowPrintPreview(this, course_.Home(), PrintedPage(), {.OfficeEdition = course_.Home().OfficeEdition()});
}
