#include "game/play/ui/option_row_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

#include "game/model/game.h"
#include "platform/widgets/page_scale.h"

namespace {

/// A range's bar at the design size: about as thick as its row's text is tall, so that it grows with the page into a
/// bar the class can see, not a thin line.
constexpr int kLeastBarHeight = 22;

}  // namespace

void StyleAsSlider(QScrollBar& bar) {
    bar.setStyleSheet(
        u"QScrollBar:horizontal { background: #c9cfdc; border: 2px solid transparent; border-radius: 8px; }"
        "QScrollBar:horizontal:focus { border-color: #ffd54f; }"
        "QScrollBar::handle:horizontal { background: #5b3fc4; border: 2px solid white; border-radius: 7px;"
        " min-width: 24px; }"
        "QScrollBar::handle:horizontal:disabled { background: #9aa0ad; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; border: none; background: none; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"_qs);
    // As thick as a line of text, and growing with it on a page that grows with the screen.
    SetScaledMinimumSize(bar, {0, kLeastBarHeight});
}

OptionRowWidget::OptionRowWidget(QWidget* parent)
    : QWidget(parent),
      caption_(new QLabel(this)),
      choices_(new QComboBox(this)),
      description_(new QLabel(this)),
      bar_(new QScrollBar(Qt::Horizontal, this)),
      valueText_(new QLabel(this)),
      check_(new QCheckBox(this)) {
    caption_->setObjectName(u"caption"_qs);
    choices_->setObjectName(u"choices"_qs);
    description_->setObjectName(u"description"_qs);
    bar_->setObjectName(u"range"_qs);
    valueText_->setObjectName(u"valueText"_qs);
    check_->setObjectName(u"check"_qs);
    description_->setWordWrap(true);
    // Beside a taller row its text stays under the list it explains, rather than float in the middle of the room.
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A list shows its widest choice whole.
    choices_->setSizePolicy(QSizePolicy::Minimum, choices_->sizePolicy().verticalPolicy());
    // A bar takes the focus from the mouse and the Tab key like the list and the check box, so that the arrows move it;
    // they move its handle the way they point, as Step does for the teacher's remote.
    bar_->setFocusPolicy(Qt::StrongFocus);
    bar_->installEventFilter(this);
    valueText_->installEventFilter(this);
    StyleAsSlider(*bar_);
    // On a page that grows with the screen the row grows with it, the bar as thick as its text is tall.
    SetScaledMinimumSize(*caption_, {kLeastCaptionWidth, 0});
    SetScaledMinimumSize(*bar_, {90, std::max(kLeastBarHeight, bar_->sizeHint().height())});
    SetScaledMinimumSize(*valueText_, {80, 0});
    valueText_->setIndent(8);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setHorizontalSpacing(10);
    // The caption stands beside the description as well, so that a caption on two lines does not push the description
    // below that of a row beside it.
    layout->addWidget(caption_, 0, 0, 2, 1);
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(choices_, 0, 1, 1, 2);
    layout->addWidget(bar_, 0, 1);
    layout->addWidget(valueText_, 0, 2);
    layout->addWidget(check_, 0, 1, 1, 2);
    layout->addWidget(description_, 1, 1, 1, 2);
    layout->setColumnStretch(1, 1);
    for (QWidget* part :
         {static_cast<QWidget*>(choices_), static_cast<QWidget*>(description_), static_cast<QWidget*>(bar_),
          static_cast<QWidget*>(valueText_), static_cast<QWidget*>(check_)})
        part->hide();

    connect(choices_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const bool has = index >= 0 && index < static_cast<int>(entries_.size());
        description_->setText(has ? entries_[static_cast<size_t>(index)].Description : QString());
        description_->setVisible(has && !description_->text().isEmpty());
        if (has)
            emit ValueChanged(option_, Value());
    });
    connect(bar_, &QScrollBar::actionTriggered, this, &OptionRowWidget::FollowBarAction);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int position) {
        // The bar stands only where the range has a value: on its steps, or at its ends.
        if (const int snapped = range_.Snap(position, barFrom_); position != barFrom_ && snapped != position) {
            bar_->setValue(snapped);
            return;
        }
        barFrom_ = position;
        ShowRangeText();
        emit ValueChanged(option_, Value());
    });
    connect(check_, &QCheckBox::toggled, this, [this] { emit ValueChanged(option_, Value()); });
}

bool OptionRowWidget::eventFilter(QObject* watched, QEvent* event) {
    // A page that fits its rows by changing their text's size changes what the widest value needs, beyond the page's
    // own growth.
    if (watched == valueText_ && event->type() == QEvent::FontChange)
        FitValueWidth();
    if (watched == bar_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            Step(key == Qt::Key_Right ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OptionRowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Reshape();
}

void OptionRowWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A page that fits its rows by the size of their text changes what each part needs; a row not yet shown has no
    // width of its own to measure by.
    if (event->type() == QEvent::FontChange && isVisible())
        Reshape();
}

void OptionRowWidget::Reshape() {
    // On a narrow page, as beside the on-screen remote, the description's column would be narrower than the caption's
    // and its lines would outrun the row: it takes the caption's width as well.
    // A bar and its value that would not fit beside the caption go under it, and so does a list whose choice would
    // be cut there.
    auto* grid = static_cast<QGridLayout*>(layout());
    const QMargins margins = grid->contentsMargins();
    const int inside = width() - margins.left() - margins.right();
    const int caption = std::max(caption_->minimumWidth(), caption_->sizeHint().width());
    const int spacing = grid->horizontalSpacing();
    // Beside a list the caption wraps onto more lines down to the least width it is given.
    const bool listUnder = kind_ == OptionRowKind::List &&
                           (listPutUnder_ || (listMayGoUnder_ && inside < caption_->minimumWidth() + spacing +
                                                                              choices_->sizeHint().width()));
    const bool wide = listUnder || inside - spacing - caption < caption ||
                      (kind_ == OptionRowKind::Range &&
                       inside < caption + 2 * spacing + bar_->minimumWidth() + valueText_->minimumWidth());
    const Shape shape = listUnder ? Shape::ListUnder : wide ? Shape::Wide : Shape::Beside;
    if (shape == shape_)
        return;
    shape_ = shape;
    for (QWidget* part :
         {static_cast<QWidget*>(caption_), static_cast<QWidget*>(choices_), static_cast<QWidget*>(description_),
          static_cast<QWidget*>(bar_), static_cast<QWidget*>(valueText_)})
        grid->removeWidget(part);
    // Alone on its line, the caption may reach over the columns of what stands under it.
    const bool alone = listUnder || (wide && kind_ == OptionRowKind::Range);
    grid->addWidget(caption_, 0, 0, wide ? 1 : 2, alone ? 3 : 1);
    if (listUnder)
        grid->addWidget(choices_, 1, 0, 1, 3, Qt::AlignLeft);
    else
        grid->addWidget(choices_, 0, 1, 1, 2);
    grid->addWidget(description_, listUnder ? 2 : 1, wide ? 0 : 1, 1, wide ? 3 : 2);
    grid->addWidget(bar_, wide ? 1 : 0, wide ? 0 : 1, 1, wide ? 2 : 1);
    grid->addWidget(valueText_, wide ? 1 : 0, 2);
    // Under its caption, a bar stays with it in a row made as tall as a neighbour beside it: the room goes below.
    grid->setRowStretch(2, shape == Shape::Wide ? 1 : 0);
    grid->setRowStretch(3, listUnder ? 1 : 0);
}

void OptionRowWidget::FollowBarAction(int action) {
    // Qt steps the value down for the left arrow and the Left key whichever way the bar is drawn, which on a bar that
    // runs down moves the handle to the right: there the steps go the other way, and Home and End go to the end that
    // they name rather than to the smallest and the largest value.
    if (!bar_->invertedAppearance())
        return;
    const int value = bar_->value();
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: bar_->setSliderPosition(value - bar_->singleStep()); break;
        case QAbstractSlider::SliderSingleStepSub: bar_->setSliderPosition(value + bar_->singleStep()); break;
        case QAbstractSlider::SliderPageStepAdd: bar_->setSliderPosition(value - bar_->pageStep()); break;
        case QAbstractSlider::SliderPageStepSub: bar_->setSliderPosition(value + bar_->pageStep()); break;
        case QAbstractSlider::SliderToMinimum: bar_->setSliderPosition(bar_->maximum()); break;
        case QAbstractSlider::SliderToMaximum: bar_->setSliderPosition(bar_->minimum()); break;
        default: break;
    }
}

void OptionRowWidget::InitOption(Opt option, int key, const QString& caption, OptionRowKind kind) {
    option_ = option;
    kind_ = kind;
    setObjectName(u"optionRow%1"_qs.arg(OptionNumber(option)));
    caption_->setText(key != 0 ? u"%1. %2"_qs.arg(key).arg(caption) : caption);
    check_->setAccessibleName(caption);
    choices_->setAccessibleName(caption);
    bar_->setAccessibleName(caption);
    choices_->setVisible(kind == OptionRowKind::List);
    // Where the row is narrow, the caption beside a list goes onto two lines rather than cut the list's choice.
    caption_->setWordWrap(kind == OptionRowKind::List);
    bar_->setVisible(kind == OptionRowKind::Range);
    valueText_->setVisible(kind == OptionRowKind::Range);
    check_->setVisible(kind == OptionRowKind::CheckBox);
}

void OptionRowWidget::AddChoice(const OptionChoice& choice) {
    entries_.push_back(choice);
    choices_->addItem(choice.Text);
}

void OptionRowWidget::SetUpRange(const OptionRange& range) {
    range_ = range;
    const QSignalBlocker quiet(bar_);
    bar_->setRange(range.Lower(), range.Upper());
    bar_->setSingleStep(range.Step);
    bar_->setPageStep(range.Step);
    // The bar's left end is where the range starts, the larger value when it runs down.
    bar_->setInvertedAppearance(range.From > range.To);
    bar_->setInvertedControls(false);
    barFrom_ = bar_->value();
    ShowRangeText();
    // The text beside the bar takes the room of its widest value, so that the bar keeps its length as it moves.
    std::vector<QString> texts;
    const int step = std::max(range.Step, 1);
    for (int position = range.Lower(); position <= range.Upper() && texts.size() < 1000; position += step)
        texts.push_back(range.TextAt(position));
    // The steps may pass over the far end, where a range keeps its own word, such as no limit.
    texts.push_back(range.TextAt(range.Upper()));
    ReserveValueWidth(texts);
}

void OptionRowWidget::ReserveValueWidth(const std::vector<QString>& texts) {
    for (const QString& text : texts)
        reservedTexts_ << text;
    // A range set up again, as its bounds follow another row, brings the same texts again.
    reservedTexts_.removeDuplicates();
    FitValueWidth();
}

void OptionRowWidget::FitValueWidth() {
    // Measured at the design size, as the page grows the reserved room with its text.
    const double scale = PageScaleOf(*this);
    int widest = 80;
    for (const QString& text : reservedTexts_)
        widest = std::max(
            widest, qCeil((valueText_->fontMetrics().horizontalAdvance(text) + valueText_->indent() + 2) / scale));
    SetScaledMinimumSize(*valueText_, {widest, 0});
}

void OptionRowWidget::LetListGoUnder() {
    listMayGoUnder_ = true;
}

void OptionRowWidget::PutListUnder(bool under) {
    listPutUnder_ = under;
    if (isVisible())
        Reshape();
}

void OptionRowWidget::AlignCaption(int width) {
    SetScaledMinimumSize(*caption_, {width, 0});
    if (isVisible())
        Reshape();
}

int OptionRowWidget::CaptionWidth() const {
    return qCeil(std::max(caption_->minimumWidth(), caption_->sizeHint().width()) / PageScaleOf(*this));
}

void OptionRowWidget::ShowValue(const OptionValue& value) {
    switch (kind_) {
        case OptionRowKind::List:
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].Value == value) {
                    choices_->setCurrentIndex(static_cast<int>(i));
                    return;
                }
            }
            return;
        case OptionRowKind::Range:
            // A value from the game is shown where it stands, even off the bar's steps.
            {
                const int position = range_.Position(value.ToInt());
                const bool moves = bar_->value() != position;
                barFrom_ = position;
                bar_->setValue(position);
                // A bar that moved has told its new value, and those who word it have had their say over the text.
                if (!moves)
                    ShowRangeText();
                return;
            }
        case OptionRowKind::CheckBox: check_->setChecked(value.IsSet()); return;
    }
}

OptionValue OptionRowWidget::Value() const {
    switch (kind_) {
        case OptionRowKind::List: {
            const int index = choices_->currentIndex();
            if (index < 0 || index >= static_cast<int>(entries_.size()))
                return {};
            return entries_[static_cast<size_t>(index)].Value;
        }
        case OptionRowKind::Range: return OptionValue::Integer(range_.ValueAt(bar_->value()));
        case OptionRowKind::CheckBox: return OptionValue::Boolean(check_->isChecked());
    }
    return {};
}

void OptionRowWidget::BindTo(Game& game) {
    const auto shown = [this, &game] { return Value() == game.Option(option_); };
    // A list with nothing to choose, such as the token sets of an installation without any, keeps the game's value.
    const auto empty = [this] { return kind_ == OptionRowKind::List && entries_.empty(); };
    if (!shown() && !empty())
        game.SetOption(option_, Value());
    connect(this, &OptionRowWidget::ValueChanged, &game, [&game, empty](Opt option, const OptionValue& value) {
        if (!empty())
            game.SetOption(option, value);
    });
    connect(&game, &Game::OptionChanged, this, [this, &game, shown](int number) {
        if (number == OptionNumber(option_) && !shown())
            ShowValue(game.Option(option_));
    });
}

void OptionRowWidget::SetHighlighted(bool highlighted) {
    // The colours alone mark the row: a bolder caption would be wider, and the controls beside it, in this row and in
    // the rows lined up with it, would jump under the pointer as the rows are chosen in turn.
    setAutoFillBackground(highlighted);
    setBackgroundRole(highlighted ? QPalette::Highlight : QPalette::Window);
    for (QLabel* text : {caption_, valueText_, description_})
        text->setForegroundRole(highlighted ? QPalette::HighlightedText : QPalette::WindowText);
}

bool OptionRowWidget::Step(int direction) {
    switch (kind_) {
        case OptionRowKind::List: {
            const int before = choices_->currentIndex();
            if (choices_->count() > 0)
                choices_->setCurrentIndex(std::clamp(before + direction, 0, choices_->count() - 1));
            return choices_->currentIndex() != before;
        }
        case OptionRowKind::Range: {
            // Right moves towards the bar's right end, whichever way its values run.
            const int sign = range_.From > range_.To ? -1 : 1;
            const int before = bar_->value();
            bar_->setValue(before + sign * direction * range_.Step);
            return bar_->value() != before;
        }
        case OptionRowKind::CheckBox: {
            const bool before = check_->isChecked();
            check_->setChecked(direction > 0);
            return check_->isChecked() != before;
        }
    }
    return false;
}

void OptionRowWidget::ShowRangeText() {
    valueText_->setText(range_.TextAt(bar_->value()));
}
