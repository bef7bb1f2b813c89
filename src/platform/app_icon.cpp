/*
 * Describes the launcher icons from one table indexed by the enum value, and turns a stored name
 * back into an icon by searching that same table. The service coroutines complete at once with a
 * fixed result.
 */
#include "platform/app_icon.h"

namespace velmora {

namespace {

struct IconText {
    const char* name;
    const char* title;
    const char* description;
};

// Rows stand in the order of AppIcon::Value: signal is 2, so it reads the third row. A new icon
// needs its row at that position and an entry in values(), or fromKey falls back to crown for its
// name.
constexpr IconText kIcons[] = {
    {"crown", "Crown", "A crown with a play button cut out of it."},
    {"bold", "Bold B", "A heavy B with a play button in its bowl."},
    {"signal", "Signal", "A play button sending out waves."},
    {"screen", "Screen", "A TV with a play button."},
};

}  // namespace

QString AppIcon::name() const { return QString::fromLatin1(kIcons[m_value].name); }
QString AppIcon::title() const { return QString::fromLatin1(kIcons[m_value].title); }
QString AppIcon::description() const { return QString::fromLatin1(kIcons[m_value].description); }

AppIcon AppIcon::fromKey(QStringView name)
{
    for (AppIcon icon : values())
        if (name == QLatin1String(kIcons[icon].name))
            return icon;
    return crown;
}

const std::array<AppIcon, 4>& AppIcon::values()
{
    static constexpr std::array<AppIcon, 4> all{crown, bold, signal, screen};
    return all;
}

QCoro::Task<bool> AppIconService::set(AppIcon)
{
    co_return false;
}

QCoro::Task<std::optional<AppIcon>> AppIconService::current()
{
    co_return std::nullopt;
}

QCoro::Task<> AppIconService::apply(AppIcon)
{
    co_return;
}

}  // namespace velmora
