#pragma once

#include "l10n/l10n.h"
#include "state/app_state.h"

namespace velmora {

// A source's password is not synced: on a device without it, what fails for the source says that the
// password is needed here, rather than what the provider answers to a login without one.
inline bool currentNeedsPassword(const AppState& app) { return app.current() && app.sourceNeedsPassword(*app.current()); }

// The words for it, as the end of a sentence.
inline QString passwordNeededText() { return velmora::tr(QStringLiteral("the source's password is needed on this device")); }

}  // namespace velmora
