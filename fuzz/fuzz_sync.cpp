// libFuzzer target for the sync answer and the three-way merge: the input is read as the answer to a fetch
// ({"items":{key:{"rev":n,"value":envelope}}}), and every value it holds is merged, as each kind of key,
// against the values before it as base and local side. Any outcome but a merge or a clean failure (crash,
// leak, stack overflow on deep nesting) is a bug, and a merged value must survive its own envelope.

#include "platform/errors.h"
#include "platform/json.h"
#include "services/sync/sync_api.h"
#include "services/sync/sync_merge.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

using namespace velmora;

namespace {

// One key of each merge kind.
const std::pair<SyncKind, QString> kKeys[] = {
    {SyncKind::scalar, QStringLiteral("aspect")},     {SyncKind::set, QStringLiteral("favorites")},
    {SyncKind::map, QStringLiteral("positions")},     {SyncKind::byId, QStringLiteral("sources")},
    {SyncKind::byId, QStringLiteral("profiles")},     {SyncKind::byId, QStringLiteral("reminders")},
};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool tooDeep = false;
    const std::optional<Json> answer = parseJson(bytes, &tooDeep);
    check(!tooDeep || !answer);
    if (!answer || !answer->is_object())
        return 0;
    std::vector<Json> values;
    try {
        for (const auto& [key, item] : SyncApi::itemsOf(*answer)) {
            try {
                values.push_back(SyncMerge::decodeValue(item.value));
            } catch (const Error&) {
            }
        }
    } catch (const Error&) {
        return 0;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const Json& remote = values[i];
        const Json& base = i >= 1 ? values[i - 1] : Json();
        const Json& local = i >= 2 ? values[i - 2] : base;
        for (const auto& [kind, key] : kKeys) {
            try {
                const Json merged = SyncMerge::mergeValue(kind, key, base, i % 2 == 1, local, remote);
                SyncMerge::sameValue(kind, key, merged, local);
                SyncMerge::holdsNothing(kind, key, merged);
                if (const std::optional<QString> envelope = SyncMerge::encodeValue(merged))
                    check(SyncMerge::encodeValue(SyncMerge::decodeValue(envelope)) == envelope);
            } catch (const std::exception&) {
                // A clean failure: the run stops with a message.
            }
        }
    }
    return 0;
}
