// libFuzzer target for the Xtream list parser: the input is split at 0x1E into up to six lists (missing ones
// are empty lists). Any outcome but a catalogue or a clean failure (crash, leak, undefined behaviour) is a bug.

#include "platform/errors.h"
#include "services/provider/xtream_client.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> lists = input.split('\x1e').mid(0, 6);
    while (lists.size() < 6)
        lists.append(QByteArrayLiteral("[]"));
    try {
        const velmora::Catalog catalog = velmora::XtreamClient::parseCatalog(
            QStringLiteral("http://tv.test:8080"), QStringLiteral("user"), QStringLiteral("p/w?#%"), lists);
        for (const velmora::MediaItem& item : catalog.all()) {
            if (item.id().isEmpty())
                __builtin_trap();  // items without an id are passed over
        }
    } catch (const velmora::Error&) {
    }
    return 0;
}
