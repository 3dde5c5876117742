// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Writes a shell script into dir that stands for the help window's program: at its first
// start it runs firstStart (a crash, a hang), at every later one the real program.
// Returns its path, empty when it could not be written.
inline QString writeHelpStandIn(const QDir &dir, const QString &name, const QString &firstStart,
                                const QString &realProgram)
{
    const QString path = dir.filePath(name);
    const QString marker = dir.filePath(name + QStringLiteral(".started"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\n"
                                "if [ ! -e '%1' ]; then\n"
                                "  touch '%1'\n"
                                "  %2\n"
                                "fi\n"
                                "exec '%3' \"$@\"\n")
                     .arg(marker, firstStart, realProgram)
                     .toUtf8());
    script.close();
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner) ? path : QString();
}

// What a stand-in does at its first start.
inline const QString kCrashAtFirstRequest = QStringLiteral("read request; kill -SEGV $$");
inline const QString kHangWithoutAnswer = QStringLiteral("exec sleep 600");
