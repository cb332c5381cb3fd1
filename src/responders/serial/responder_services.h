#pragma once

#include "responders/serial/receiver_input.h"
#include "responders/serial/receiver_ports.h"

class ResponderHub;
class ResponderSettings;
class SerialLines;

/// The receivers of a run: the ports kept open by the settings, the input that decodes them, and what the detection
/// found. The program makes one at start-up and keeps it to the end; windows take it by reference.
class ResponderServices {
public:
    /// Opens the chosen receiver port at once and keeps the hub's teacher keypad in step with the settings.
    ResponderServices(ResponderSettings& settings, ResponderHub& hub, SerialLines& lines);

    ResponderSettings& Settings;
    ResponderHub& Hub;
    ReceiverInput Input;
    ReceiverPorts Ports;

    /// The port that the last detection heard from; -2 when it was cancelled or the mouse was chosen.
    int DetectedPort = 0;
    /// The teacher chose mouse and keyboard at the detection.
    bool MouseChosenAtDetection = false;
    /// The clicker receiver set-up was left; its settings window then closes by itself when nothing is stored.
    bool BypassedSetup = false;
    /// A receiver answered the version query as a mini receiver while the mini wand is the kind.
    bool MiniReceiverFound = false;

    /// Asks the receivers which they are; sets the chosen port when one answers.
    void DetermineWandType();

    /// Applies the settings' port and teacher keypad, after the settings window saved them.
    void ApplySettings();
};
