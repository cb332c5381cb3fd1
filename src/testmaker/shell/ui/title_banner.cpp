/*
 * Builds the coloured strip that names the page and subject on the left and the user on the right.
 * The labels start empty, and Show replaces all three texts together.
 */
#include "testmaker/shell/ui/title_banner.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"

TitleBanner::TitleBanner()
    : page_(MakeSubheading({}, u"lblBannerPage"_qs)),
      subject_(MakeLabel({}, u"lblBannerSubject"_qs)),
      user_(MakeLabel({}, u"lblBannerUser"_qs)) {
    QPalette colors;
    colors.setColor(QPalette::Window, Theme::Banner);
    colors.setColor(QPalette::WindowText, Qt::white);
    setPalette(colors);
    // A child widget does not paint its palette's window colour by itself; without this the
    // parent's background would show behind the white text.
    setAutoFillBackground(true);
    for (QLabel* label : {subject_, user_})
        SetTextColor(label, BlendColors(Theme::Banner, Qt::white, 0.72));

    Row{MakeIconLabel(u":/art/tovrel.svg"_qs, 24), page_, subject_, Stretch{}, user_}.Spacing(12).AttachTo(this);
    layout()->setContentsMargins(kWindowMargin, 7, kWindowMargin, 7);
}

void TitleBanner::Show(const QString& page, const QString& subject, const QString& user) {
    page_->setText(page);
    subject_->setText(subject);
    user_->setText(u"Signed in as "_qs + user);
}
