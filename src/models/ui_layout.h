#pragma once

#include <QObject>
#include <QString>
#include <array>

namespace velmora {

// The twenty-one layouts of the interface, in their fixed order (the home host and the palette table go
// by position). The "layout" setting stores a layout by its name.
class UiLayout {
    Q_GADGET
public:
    enum Value : int {
        marquee,
        control,
        spotlight,
        prime,
        hub,
        daylight,
        cable,
        indexList,
        glass,
        bento,
        mosaic,
        tonight,
        globe,
        playground,
        console,
        deck,
        lounge,
        madlib,
        matchday,
        easy,
        wall,
    };
    Q_ENUM(Value)

    static constexpr int count = 21;

    constexpr UiLayout(Value v = marquee) : m_value(v) {}
    constexpr operator Value() const { return m_value; }
    constexpr int index() const { return int(m_value); }

    // The stored name, for example "indexList".
    QString name() const;

    // The layout whose name equals the key exactly; marquee for anything else. Never fails.
    static UiLayout fromKey(QStringView key);
    static const std::array<UiLayout, count>& values();

private:
    Value m_value;
};

}  // namespace velmora
