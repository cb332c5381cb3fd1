#include "support/stand_in_volume_controls.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

StandInVolumeControls::StandInVolumeControls()
    : opened_(folder_.filePath(u"opened"_qs)), closed_(folder_.filePath(u"closed"_qs)), path_(qgetenv("PATH")) {
    QFile program(folder_.filePath(u"pavucontrol"_qs));
    // It marks that it stands, waits for the word to close, and takes its mark away before the word, so that a word
    // is never left behind for the next start. It also ends once the test's process has gone.
    const QString script =
        u"#!/bin/sh\ntouch '%1'\nwaited=0\n"
        u"while [ ! -e '%2' ] && kill -0 $PPID 2>/dev/null && [ $waited -lt 6000 ]; do\n"
        u"  sleep 0.05; waited=$((waited + 1))\ndone\nrm -f '%1'\nrm -f '%2'\n"_qs.arg(opened_, closed_);
    if (!folder_.isValid() || !program.open(QIODevice::WriteOnly) || program.write(script.toUtf8()) < 0)
        throw std::runtime_error("the stand-in volume controls could not be written");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(folder_.path()) + ':' + path_);
}

StandInVolumeControls::~StandInVolumeControls() {
    qputenv("PATH", path_);
}

bool StandInVolumeControls::Standing() const {
    return QFile::exists(opened_) && !QFile::exists(closed_);
}

void StandInVolumeControls::Close() const {
    if (!Standing())
        return;
    QFile word(closed_);
    if (!word.open(QIODevice::WriteOnly))
        throw std::runtime_error("the stand-in volume controls could not be closed");
}
