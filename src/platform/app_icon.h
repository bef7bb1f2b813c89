#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

namespace velmora {

// The launcher icons the user can choose from, stored by name in the "appIcon" setting.
class AppIcon {
    Q_GADGET
public:
    enum Value : int { crown, bold, signal, screen };
    Q_ENUM(Value)

    constexpr AppIcon(Value v = crown) : m_value(v) {}
    constexpr operator Value() const { return m_value; }

    QString name() const;
    QString title() const;        // English; a translation key
    QString description() const;  // English; a translation key

    // The icon of that exact name; crown for any other text.
    static AppIcon fromKey(QStringView name);
    static const std::array<AppIcon, 4>& values();

private:
    Value m_value;
};

// Switches the platform's launcher icon. This build has no such switch: every operation does nothing.
class AppIconService {
public:
    // Whether the platform switched its icon.
    static QCoro::Task<bool> set(AppIcon icon);
    // The icon the platform shows, when it can tell.
    static QCoro::Task<std::optional<AppIcon>> current();
    // Keeps the platform's icon in step with the setting; called at start-up.
    static QCoro::Task<> apply(AppIcon icon);
};

}  // namespace velmora
