#pragma once

struct StartRequest;

/// Starts Quovlet as asked and runs it to its end: splash, program folder, sign-on, then the screens. Returns the exit
/// code. Throws a Failure when it cannot start.
int RunQuovlet(StartRequest request);
