/*
 * Maps layouts to their text keys and back through one table, and lists all layouts.
 */
#include "models/ui_layout.h"

namespace velmora {

namespace {

// Indexed by the layout's number, so the order here must match the enum's values.
constexpr const char* kNames[UiLayout::count] = {
    "marquee", "control", "spotlight", "prime",  "hub",     "daylight", "cable",
    "indexList", "glass", "bento",     "mosaic", "tonight", "globe",    "playground",
    "console", "deck",    "lounge",    "madlib", "matchday", "easy",    "wall",
};

}  // namespace

QString UiLayout::name() const
{
    return QString::fromLatin1(kNames[m_value]);
}

UiLayout UiLayout::fromKey(QStringView key)
{
    for (UiLayout layout : values())
        if (key == QLatin1String(kNames[layout]))
            return layout;
    // An unknown or empty key gives this layout, not an error.
    return marquee;
}

const std::array<UiLayout, UiLayout::count>& UiLayout::values()
{
    // The lambda runs once, on the first call.
    static const std::array<UiLayout, count> all = [] {
        std::array<UiLayout, count> a{};
        for (int i = 0; i < count; ++i)
            a[size_t(i)] = UiLayout(Value(i));
        return a;
    }();
    return all;
}

}  // namespace velmora
