/*
 * Turns exceptions into text; an exception_ptr is rethrown so that catch clauses can sort it by
 * type, and a null one gives an empty string.
 */
#include "platform/errors.h"

namespace velmora {

QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

QString currentExceptionText(std::exception_ptr p)
{
    try {
        if (p)
            std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
    return {};
}

}  // namespace velmora
