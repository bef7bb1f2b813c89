#pragma once

#include "platform/json.h"
#include "services/sync/sync_policy.h"

#include <QString>
#include <optional>

namespace velmora::SyncMerge {

// Synced values are held as JSON: a text, a flag, an integer, a double, an array of texts, or null for a
// missing value; every one was read by parseJson, whose nesting bound also bounds the recursion here (copies,
// sorting, writing out). Their envelope is the compact text {"t": type letter, "v": value}; null has none.

// Throws ArgumentError "Cannot sync a …" for any other value.
std::optional<QString> encodeValue(const Json& value);
// Throws Error when the text is not an envelope of a known form.
Json decodeValue(const std::optional<QString>& envelope);
// Whether two values count as equal for the key: map members in any order, lists in their order.
bool sameValue(SyncKind kind, const QString& key, const Json& a, const Json& b);
// Whether a value holds nothing for its key: null, an empty text or list, or a by-id value without records.
bool holdsNothing(SyncKind kind, const QString& key, const Json& value);
// The three-way merge of one key against the value both sides last agreed on.
Json mergeValue(SyncKind kind, const QString& key, const Json& base, bool hasBase, const Json& local,
                const Json& remote);

}  // namespace velmora::SyncMerge
