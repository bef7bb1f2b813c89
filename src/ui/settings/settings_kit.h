#pragma once

#include "ui/frame/qml_singletons.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace velmora {

// One entry of the settings screen's section list. Title and subtitle are English keys, translated when drawn.
struct SettingsSection {
    QString title;
    QString subtitle;
    QString icon;
    QString page;  // the type name of the section's page view
};

// The eleven sections in list order.
const QList<SettingsSection>& settingsSections();

// The section list sits beside the page from this width on.
constexpr qreal settingsWideWidth = 860;

// The position of the first option equal to `value`, -1 for none ("Custom"). Numbers compare by value
// whatever their type (a stored 1 equals an option of 1.0); texts compare as texts; a number never equals a
// text.
int choiceIndex(const QVariantList& optionValues, const QVariant& value);

// The choices of the playback page's two language rows: (stored value, English label); "" is no preference.
const QList<QPair<QString, QString>>& playbackLanguages();

// The second line of the shader row: shown in English in every language.
QString shaderLine(int enabledCount);

// The second line of the TV mode row (English in every language): what TV mode does, then how it was found.
QString tvModeLine(bool deviceIsTv);

// The saved-library size part of the saved-copy row: "(0.1 MB) " from 0.05 MB on, else nothing.
QString savedSizeText(qint64 bytes);

// The status sentence of the saved-copy row after a failed update, translated, ended with a full stop when
// the provider's error text has none (another sentence follows it).
QString savedCopyFailure(const QString& error);

// How old the saved copy is, translated: "just now", "12 min ago", "5 h ago", "2 days ago".
QString savedAgo(qint64 savedAtMs, qint64 nowMs);

// The settings row kit's logic (QML singleton SettingsKit).
class SettingsKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal wideWidth READ wideWidth CONSTANT)
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    Q_PROPERTY(QVariantList subtitleColors READ subtitleColors CONSTANT)

public:
    static SettingsKit* instance();
    static SettingsKit* create(QQmlEngine*, QJSEngine*) { return cppOwnedSingleton(instance()); }

    qreal wideWidth() const { return settingsWideWidth; }
    // Maps with "title", "subtitle", "icon" and "page".
    QVariantList sections() const;
    // Options { value, label } for a choice row.
    QVariantList languages() const;
    // The six subtitle colours as ARGB numbers.
    QVariantList subtitleColors() const;

    // `options` are maps with "value" and "label".
    Q_INVOKABLE int indexOf(const QVariantList& options, const QVariant& value) const;
    Q_INVOKABLE QString shaderText(int enabledCount) const { return shaderLine(enabledCount); }
    Q_INVOKABLE QString tvModeText() const;
    // Whether the companion address check accepts the text (an empty text means the built-in address).
    Q_INVOKABLE bool companionAddressUsable(const QString& text) const;
    // Replaces the clipboard's text.
    Q_INVOKABLE void copyText(const QString& text) const;
    // A profile's avatar colour and letter.
    Q_INVOKABLE QColor avatarColor(const QString& profileId) const;
    Q_INVOKABLE QString avatarLetter(const QString& name) const;
    // A colour for views from a stored 32-bit ARGB number.
    Q_INVOKABLE QColor argb(qint64 value) const;

private:
    SettingsKit() = default;  // one instance, made by instance()
};

}  // namespace velmora
