/*
 * Opens and closes a single connecting notice, and asks the server question in a box where only OK
 * gives true.
 */
#include "responders/server/ui/link_prompts.h"

#include <QWidget>

#include "common/ui/message_box.h"

void WindowLinkPrompts::ShowConnecting(bool shown) {
    // The QPointer is null again once the box is destroyed, so repeated calls with true open no
    // second one.
    if (shown && !connecting_)
        connecting_ = ModelessMessageBox(parent_, u"Connecting, please wait"_qs, u"Quovlet!"_qs);
    else if (!shown && connecting_)
        connecting_->close();
}

bool WindowLinkPrompts::AskServerStarted() {
    return MessageBox(parent_,
                      u"It does not appear that the Renaissance Wireless Server has been started. Please start the "
                      u"server and then press OK"_qs,
                      Buttons::OkCancel, Icon::Critical) == Reply::Ok;
}
