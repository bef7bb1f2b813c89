#pragma once

#include "services/diagnostics/crash_guard.h"

#include <QCoroTask>
#include <QString>
#include <optional>

class QQuickItem;

namespace velmora {

// The notice's message: a death while playback was starting (with what was changed), or a later one.
QString crashNoticeMessage(const CrashReport& report, const std::optional<QString>& change, bool wasSoftware);

// Shows the crash-notice dialog for a report over the window of the given view: `change` is what the caller
// has just changed ("software" when it switched decoding to software), `wasSoftware` whether software
// decoding was on before. Ends when the dialog closes (or its window goes away). Changes no setting.
QCoro::Task<> showCrashNotice(QQuickItem* context, CrashReport report, std::optional<QString> change,
                              bool wasSoftware);

}  // namespace velmora
