/*
 * Supplies the settings pages with their fixed choices and short status texts, and finds which
 * choice a stored value stands for. The free functions hold most of the logic and work from their
 * arguments; SettingsKit makes them callable from QML and turns the tables into lists of maps. The
 * section and language tables are built on first use and kept until the program ends. No setting
 * is changed here: callers pass values in and get texts, indexes or colours back.
 */
#include "ui/settings/settings_kit.h"

#include "ui/settings/profiles_page_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include "l10n/l10n.h"
#include "platform/device_info.h"
#include "services/metadata/detail_logic.h"
#include "services/playback/play_options.h"
#include "state/settings_state.h"

#include <QColor>
#include <QVariantMap>
#include <cmath>

namespace velmora {

// Each row gives title, subtitle, icon and page, and sections() hands them out in this order. The
// texts are not translated here.
const QList<SettingsSection>& settingsSections()
{
    static const QList<SettingsSection> sections{
        {QStringLiteral("Source & library"), QStringLiteral("Provider, reload, saved sources"), QStringLiteral("dns"),
         QStringLiteral("SourcePage")},
        {QStringLiteral("Playback"), QStringLiteral("Resume, seeking, languages, decoder"),
         QStringLiteral("play_circle_outline"), QStringLiteral("PlaybackPage")},
        {QStringLiteral("Subtitles"), QStringLiteral("Size, color, position"), QStringLiteral("subtitles"),
         QStringLiteral("SubtitlesPage")},
        {QStringLiteral("Appearance"), QStringLiteral("Text size, posters, start screen"), QStringLiteral("palette"),
         QStringLiteral("AppearancePage")},
        {QStringLiteral("Library & guide"), QStringLiteral("Filters, sorting, clock"), QStringLiteral("video_library"),
         QStringLiteral("LibraryPage")},
        {QStringLiteral("Sync"), QStringLiteral("Keep your devices in step, with your own server"),
         QStringLiteral("cloud"), QStringLiteral("SyncPage")},
        {QStringLiteral("Reminders"), QStringLiteral("Programmes you asked to be told about"),
         QStringLiteral("notifications_none"), QStringLiteral("RemindersPage")},
        {QStringLiteral("Profiles & PIN"), QStringLiteral("Who is watching, Kids profiles, PIN lock"),
         QStringLiteral("family"), QStringLiteral("ProfilesPage")},
        {QStringLiteral("Network & metadata"), QStringLiteral("User-Agent, TMDB"), QStringLiteral("public"),
         QStringLiteral("NetworkPage")},
        {QStringLiteral("Data & backup"), QStringLiteral("Backup, history, reset"), QStringLiteral("storage"),
         QStringLiteral("DataPage")},
        {QStringLiteral("About"), QStringLiteral("Version, updates, support"), QStringLiteral("info_outline"),
         QStringLiteral("AboutPage")},
    };
    return sections;
}

namespace {

// Tested by type because QVariant would also convert a bool or a text such as "10" to a number,
// and those must not match a numeric option.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Returns the first match, or -1 when there is none or the value is neither a number nor a text.
// Numbers are compared as doubles, so an integer 10 finds an option stored as 10.0, while the text
// "10" does not.
int choiceIndex(const QVariantList& optionValues, const QVariant& value)
{
    const bool number = isNumber(value);
    const bool text = value.typeId() == QMetaType::QString;
    if (!number && !text)
        return -1;
    for (int i = 0; i < optionValues.size(); ++i) {
        const QVariant& o = optionValues[i];
        // The comparison has no tolerance: a computed 0.1 + 0.2 would not find an option of 0.3.
        if (number && isNumber(o) && o.toDouble() == value.toDouble())
            return i;
        if (text && o.typeId() == QMetaType::QString && o.toString() == value.toString())
            return i;
    }
    return -1;
}

// Each pair holds the language codes first, the value that languages() passes on, and then the
// label.
const QList<QPair<QString, QString>>& playbackLanguages()
{
    // The languages the play options offer, in their order.
    static const QList<QPair<QString, QString>> list = [] {
        QList<QPair<QString, QString>> rows;
        for (const PlayLanguage& language : playLanguages())
            rows.append({language.codes, language.label});
        return rows;
    }();
    return list;
}

QString shaderLine(int enabledCount)
{
    return QString::number(enabledCount) + QStringLiteral(" enabled · sharpen, vibrance, grain, custom GLSL");
}

// The device type is a parameter, so both wordings can be had on any device; tvModeText() passes
// the real one.
QString tvModeLine(bool deviceIsTv)
{
    return QStringLiteral("A fixed-size screen layout, a bold focus outline, safe screen margins and Back-to-Home. ")
           + (deviceIsTv ? QStringLiteral("This device was detected as a TV.")
                         : QStringLiteral("Auto turns on for Android TV, Google TV and Fire TV."));
}

QString savedSizeText(qint64 bytes)
{
    const double mb = double(bytes) / 1048576.0;
    // Anything smaller would be rounded to "0.0 MB", so no size is given: 50000 bytes are about
    // 0.048 MB and yield an empty text. 1572864 bytes yield "(1.5 MB) ", whose closing space
    // separates it from the words that follow.
    if (mb < 0.05)
        return {};
    return QStringLiteral("(") + QString::number(mb, 'f', 1) + QStringLiteral(" MB) ");
}

QString savedCopyFailure(const QString& error)
{
    QString text = error.trimmed();
    // Ends the error as a sentence without doubling its punctuation: "timeout" becomes "timeout."
    // and "Try again!" stays. An empty error gets no lone full stop.
    if (!text.isEmpty() && !text.endsWith(u'.') && !text.endsWith(u'!') && !text.endsWith(u'?'))
        text += u'.';
    return trf(QStringLiteral("Could not update the saved copy: {error}"), {{QStringLiteral("error"), text}});
}

QString savedAgo(qint64 savedAtMs, qint64 nowMs)
{
    // The division drops the remainder, so 90 seconds count as 1 minute. A saved time ahead of the
    // clock gives zero or less and reads "just now".
    const qint64 minutes = (nowMs - savedAtMs) / 60000;
    if (minutes < 1)
        return velmora::tr(QStringLiteral("just now"));
    if (minutes < 60)
        return trf(QStringLiteral("{n} min ago"), {{QStringLiteral("n"), minutes}});
    // Hours run up to 47 and days start at 2, so "1 days ago" cannot appear: 2879 minutes give 47
    // h, 2880 give 2 days. This has to be tested before the hours, which would otherwise take all
    // longer times.
    if (minutes >= 2880)
        return trf(QStringLiteral("{n} days ago"), {{QStringLiteral("n"), minutes / 1440}});
    return trf(QStringLiteral("{n} h ago"), {{QStringLiteral("n"), minutes / 60}});
}

// Created on the first call and shared by all later ones; nothing here deletes it.
SettingsKit* SettingsKit::instance()
{
    static SettingsKit* kit = new SettingsKit;
    return kit;
}

QVariantList SettingsKit::sections() const
{
    QVariantList out;
    for (const SettingsSection& s : settingsSections())
        out << QVariantMap{{QStringLiteral("title"), s.title},
                           {QStringLiteral("subtitle"), s.subtitle},
                           {QStringLiteral("icon"), s.icon},
                           {QStringLiteral("page"), s.page}};
    return out;
}

QVariantList SettingsKit::languages() const
{
    QVariantList out;
    for (const auto& [value, label] : playbackLanguages())
        out << QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
    return out;
}

// The values are 64-bit because an opaque colour such as 0xFFFFFFFF exceeds a signed 32-bit
// integer, where it would turn into -1 and no longer equal the same colour held as a positive
// number.
QVariantList SettingsKit::subtitleColors() const
{
    return {qint64(0xFFFFFFFF), qint64(0xFFFFEB3B), qint64(0xFF00E5FF),
            qint64(0xFF76FF03), qint64(0xFFFFA726), qint64(0xFFFF80AB)};
}

// Each option adds exactly one value, so the index found is also the option's position. An option
// without "value" adds an invalid one, which holds its place and matches nothing.
int SettingsKit::indexOf(const QVariantList& options, const QVariant& value) const
{
    QVariantList values;
    values.reserve(options.size());
    for (const QVariant& o : options)
        values << o.toMap().value(QStringLiteral("value"));
    return choiceIndex(values, value);
}

QString SettingsKit::tvModeText() const { return tvModeLine(DeviceInfo::isTv()); }

// Tells just whether lumbraAddress() gets an address from the text; the address itself is not
// returned.
bool SettingsKit::companionAddressUsable(const QString& text) const
{
    return lumbraAddress(text).has_value();
}

// Keeps the low 32 bits, so 4294967295 and -1 both give opaque white. fromRgba() is needed for the
// alpha byte, which the QColor constructor taking a QRgb ignores.
QColor SettingsKit::argb(qint64 value) const { return QColor::fromRgba(QRgb(quint32(value))); }

void SettingsKit::copyText(const QString& text) const { QGuiApplication::clipboard()->setText(text); }

// The namespace has to be written out: the bare name would find this method and call it without
// end. The same holds for avatarLetter().
QColor SettingsKit::avatarColor(const QString& profileId) const { return velmora::avatarColor(profileId); }

QString SettingsKit::avatarLetter(const QString& name) const { return velmora::avatarLetter(name); }

}  // namespace velmora
