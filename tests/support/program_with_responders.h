#pragma once

#include <gtest/gtest.h>

#include <QSize>

#include "game/flow/ui/screen_host.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/responder_program.h"
#include "support/game_fixture.h"

/// A test on the screen of its size, with the game program's workspace, the host of its pages, its window stack, and
/// the responders' program that runs its windows on that stack over the host.
class ProgramWithRespondersTest : public testing::TestWithParam<QSize> {
protected:
    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    ScreenHost host_{workspace_.Colors};
    WindowStack windows_;
    ResponderProgram responders_{fixture_.Installation().Home(), workspace_.Responders,
                                 [this](QWidget& w) { windows_.Run(w, WindowStack::Beneath::Disable); }, &host_};
};
