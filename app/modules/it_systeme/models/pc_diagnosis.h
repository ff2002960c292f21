#pragma once

#include "pc_parts.h"

#include <QStringList>

// What a build does when switched on: one deterministic check over the installed parts.

enum class PcRuntimeState { noPower, postFailed, noBootDevice, running };

struct PcFinding {
    QString code;
    QStringList args;
    QString severity;  // "error", "warn", "tip" or "ok"
    bool operator==(const PcFinding &) const = default;
};

struct PcDiagnosis {
    PcRuntimeState state = PcRuntimeState::noPower;
    QList<PcFinding> findings;
    QList<PcFinding> tips;
};

namespace PcBuildChecker {
int estimateLoad(const PcBuild &build);
PcDiagnosis diagnose(const PcBuild &build);
// The text of a finding (diagnosis and mission codes); an unknown code is shown as itself.
QString findingText(const PcFinding &finding, const QString &language);
QString stateTitle(PcRuntimeState state, const QString &language);
QString stateBody(PcRuntimeState state, const QString &language);
// The icon name and colour the result dialog shows for a state.
QString stateIcon(PcRuntimeState state);
QString stateColor(PcRuntimeState state);
} // namespace PcBuildChecker
