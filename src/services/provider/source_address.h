#pragma once

#include "models/source.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace velmora {

// Whether the HTTP client fetches the address: a valid http or https address with a host.
bool isFetchable(const QUrl& url);

// The playlist addresses an M3U source's address holds: one per line that is not blank, trimmed.
QStringList playlistLinks(const QString& address);

// The error for an address that cannot be fetched (an English key).
QString unusableAddressText();

// Why a source typed in by hand cannot load as it stands, as an English key; none when it can. A blank
// address, or one the HTTP client refuses, would only fail once saved; an M3U address loads when one of its
// lines does.
std::optional<QString> sourceAddressProblem(SourceType type, const QString& address);

}  // namespace velmora
