#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <utility>

namespace velmora {

// One language the interface can be shown in.
struct AppLanguage {
    QString code;        // "en", "es", "it", "pt"
    QString nativeName;  // "English", "Español", ...

    // English first, then the translated languages, in the order the settings page lists them.
    static const QList<AppLanguage>& all();

    // The code for a "language" setting: "system" follows the system locale; anything that is not one of
    // the supported codes (compared exactly) becomes "en".
    static QString resolve(const QString& setting);
    // Same, with the system locale given (tests pass the locale they need).
    static QString resolve(const QString& setting, const QLocale& system);

    bool operator==(const AppLanguage&) const = default;
};

// The process-wide current language. Texts are English keys looked up in the context "Velmora" of the
// translator installed on the application object; QML reaches the same table with
// qsTranslate("Velmora", "..."). English has no table: the key is the text.
class L10n final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* context = "Velmora";

    // Notifies languageChanged(); the UI layer connects it to QQmlEngine::retranslate().
    static L10n* instance();

    // The current language code; "en" until the first switch.
    static QString current();

    // Switches to the language of a "language" setting. Gives false when the code does not change.
    // Needs the application object: the translator is installed on it.
    static bool use(const QString& setting);
    static bool use(const QString& setting, const QLocale& system);

    // The current language with no territory of its own.
    static QLocale locale();

Q_SIGNALS:
    void languageChanged();

private:
    L10n() = default;
};

// The current language's text for an English key; the key itself when there is no entry.
// Inside QObject subclasses write velmora::tr: QObject::tr would hide it.
QString tr(const QString& text);

// tr(text), then every "{name}" replaced by the text form of its value, entry by entry in the list's
// order. Placeholders without a value stay as they are.
QString trf(const QString& text, const QList<std::pair<QString, QVariant>>& values);

}  // namespace velmora
